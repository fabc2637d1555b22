#pragma once

#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// Gives the field, when the scene starts, the look the missions before this one left: in the
// listed missions the whole terrain is repainted from one layer to another (bare soil to worked
// soil where the mission comes after cultivating, to sown soil after sowing).
class MissionFieldLook : public Behaviour {
  FURROW_COMPONENT(MissionFieldLook)
 public:
  ObjectRef terrain;          // carries the Terrain to repaint
  std::vector<int> missions;  // the mission numbers (MainMenu.levelNo) that start so
  int from = 1;               // the layer taken away
  int to = 2;                 // the layer painted

  static void describe(ClassInfo<MissionFieldLook>& c);
  void on_start() override;
};

}  // namespace furrow::game
