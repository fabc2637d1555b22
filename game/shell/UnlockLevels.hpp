#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// The 10-mission list's locks: hides the overlays of the missions up to "levels".
class UnlockLevels : public Behaviour {
  FURROW_COMPONENT(UnlockLevels)
 public:
  ObjectRef LevelUnlock;  // children 10 and on: the overlays of missions 2 to 10

  static void describe(ClassInfo<UnlockLevels>& c);
  void on_start() override;

  void Level(int a);
};

}  // namespace furrow::game
