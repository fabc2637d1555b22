/*
 * Registers the physics component types and installs the driving input and the physics system in a
 * runtime, the second built on the first.
 */
#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/drive_button.hpp"
#include "engine/physics/driving.hpp"
#include "engine/physics/follow_camera.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/terrain_collider.hpp"
#include "engine/physics/vehicle.hpp"

namespace furrow {

void register_physics_types(Registry& registry) {
  registry.add<BoxCollider>();
  registry.add<SphereCollider>();
  registry.add<CapsuleCollider>();
  registry.add<Rigidbody>();
  registry.add<Vehicle>();
  registry.add<TerrainCollider>();
  registry.add<DriveButton>();
  registry.add<FollowCamera>();
}

// The driving input is read before the physics step that moves vehicles by it.
void install_physics_systems(Runtime& runtime) {
  // Physics keeps this reference rather than a copy, so the input has to exist first and outlive
  // it.
  VehicleInput& input = runtime.install(std::make_unique<VehicleInput>());
  runtime.install(std::make_unique<Physics>(input));
}

}  // namespace furrow
