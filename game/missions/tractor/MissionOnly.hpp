#pragma once

#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// Keeps its object hidden in every mission but the listed ones: scenery that belongs to some of
// the missions sharing a scene (the row poles of the marker missions, a button's mission icon).
class MissionOnly : public Behaviour {
  FURROW_COMPONENT(MissionOnly)
 public:
  std::vector<int> missions;  // the mission numbers (MainMenu.levelNo) the object shows in

  static void describe(ClassInfo<MissionOnly>& c);
  // Each time the object shows, it hides itself again outside its missions.
  void on_enable() override;
};

}  // namespace furrow::game
