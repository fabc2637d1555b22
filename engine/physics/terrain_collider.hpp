#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/data/registry.hpp"

namespace furrow {

// The ground of the Terrain on the same object as a Bullet heightfield, so that bodies rest and
// wheels roll on it. Its heights are read when it is switched on. No scene fields.
class TerrainCollider : public Behaviour {
  FURROW_COMPONENT(TerrainCollider)
 public:
  static void describe(ClassInfo<TerrainCollider>&) {}

  void on_enable() override;
  void on_disable() override;
};

}  // namespace furrow
