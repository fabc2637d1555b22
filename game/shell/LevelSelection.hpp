#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// Shows the root of the selected mission (`MainMenu::levelNo`, 1 to 10) and hides the other nine.
class LevelSelection : public Behaviour {
  FURROW_COMPONENT(LevelSelection)
 public:
  ObjectRef Level1;
  ObjectRef Level2;
  ObjectRef Level3;
  ObjectRef Level4;
  ObjectRef Level5;
  ObjectRef Level6;
  ObjectRef Level7;
  ObjectRef Level8;
  ObjectRef Level9;
  ObjectRef Level10;

  static void describe(ClassInfo<LevelSelection>& c);
  void on_start() override;

  void SeletLevels();
};

}  // namespace furrow::game
