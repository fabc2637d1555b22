/*
 * Enters the terrain into the Physics system while the component is switched on, building nothing
 * itself.
 */
#include "engine/physics/terrain_collider.hpp"

#include "engine/core/runtime.hpp"
#include "engine/physics/physics.hpp"

namespace furrow {

void TerrainCollider::on_enable() {
  runtime().system<Physics>().add(*this);
}

void TerrainCollider::on_disable() {
  runtime().system<Physics>().remove(*this);
}

}  // namespace furrow
