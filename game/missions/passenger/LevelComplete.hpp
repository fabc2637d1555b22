#pragma once

#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// A counting completion trigger: each "Comp" contact hides the next target object, and from the
// 81st counted contact on any contact shows the level-complete panel.
class LevelComplete : public Behaviour {
  FURROW_COMPONENT(LevelComplete)
 public:
  static constexpr int contacts_to_complete = 81;

  int c = 0;                     // counted contacts; never reset during a level
  std::vector<ObjectRef> Cubes;  // entry 0 is never hidden; entries 1 to 81 go in turn
  ObjectRef Levelcomplete;       // the level-complete panel

  static void describe(ClassInfo<LevelComplete>& c);
  void on_trigger(ObjectRef other) override;
};

}  // namespace furrow::game
