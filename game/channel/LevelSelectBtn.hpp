#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/canvas.hpp"

namespace furrow::game {

// A numbered button of the publisher's level list, with its own unlock counter "UnlockLevel":
// it loads the scene named by its number, or unlocks the next level by a rewarded video.
class LevelSelectBtn : public Behaviour {
  FURROW_COMPONENT(LevelSelectBtn)
 public:
  int levelName = 1;
  ObjectRef lockImg;     // child "Lock" when not set
  Ref<Label> buttonNum;  // child "Num" when not set
  int unlocked = 0;      // "UnlockLevel" as last read

  static void describe(ClassInfo<LevelSelectBtn>& c);
  void on_create() override;
  void on_physics_step() override;
  void LoadSelectScene();

 private:
  void read_unlocked();
  static bool chinese();
};

}  // namespace furrow::game
