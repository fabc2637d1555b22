#pragma once

#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// A radar of tracked targets: a blip where each target stood at creation while it is within
// range, otherwise an edge blip on the rim in its direction. The radar view draws layer "Radar".
class Radar_TUT : public Behaviour {
  FURROW_COMPONENT(Radar_TUT)
 public:
  std::vector<ObjectRef> trackedObjects;
  ObjectRef radarPrefeb;                // the template copied for every blip and edge blip
  float switchDistance = 0;             // range and rim radius, metres
  ObjectRef helpTransform;              // turned toward a blip to find its direction
  std::vector<ObjectRef> radarObjects;  // the blips, in the order of the targets
  std::vector<ObjectRef> boderObjects;  // the edge blips, same order

  static void describe(ClassInfo<Radar_TUT>& c);
  void on_create() override;
  void on_frame() override;

  void createRadarObjects();

 private:
  void show_blip(std::size_t i);
  void show_edge_blip(std::size_t i);
};

}  // namespace furrow::game
