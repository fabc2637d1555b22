#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/handle.hpp"
#include "engine/core/system.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/driving.hpp"
#include "engine/physics/vehicle.hpp"

namespace furrow {

class PhysicsWorld;
class Rigidbody;
class TerrainCollider;

// Layer masks: bit n stands for layer n.
inline constexpr std::uint32_t all_layers = 0xffffffffu;
inline constexpr std::uint32_t ignore_raycast_layer = 2;
// What a ray cast looks at unless told otherwise: every layer but "Ignore Raycast".
inline constexpr std::uint32_t default_raycast_layers = ~(1u << ignore_raycast_layer);

// Whether queries see trigger volumes.
enum class Triggers { hit, ignore };

struct RaycastHit {
  ObjectRef object;
  Ref<Collider> collider;  // missing for terrain
  glm::vec3 point{0};
  glm::vec3 normal{0};
  float distance = 0;
};

// The physical world of the loaded scenes on Bullet: the colliders, bodies, terrain and vehicles
// that are on, ray casts and containment queries against them, and the physics steps, after
// which the contacts that began reach the behaviours of both objects. Rendering sees dynamic
// bodies placed between their last two steps.
class Physics : public System {
 public:
  explicit Physics(VehicleInput& input);
  ~Physics() override;

  // The nearest collider or terrain that the ray enters within `max_distance`, on a layer in
  // `layer_mask`. A zero direction hits nothing; a ray that starts inside a collider does not
  // hit that collider.
  std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction,
                                    float max_distance = std::numeric_limits<float>::infinity(),
                                    std::uint32_t layer_mask = default_raycast_layers,
                                    Triggers triggers = Triggers::hit) const;
  // The colliders holding `point`, in the order they were switched on.
  std::vector<Ref<Collider>> overlap_point(glm::vec3 point, std::uint32_t layer_mask = all_layers,
                                           Triggers triggers = Triggers::hit) const;

  void add(Collider& collider);
  void remove(Collider& collider);
  void add(Rigidbody& body);
  void remove(Rigidbody& body);
  void add(TerrainCollider& terrain);
  void remove(TerrainCollider& terrain);
  void add(Vehicle& vehicle);
  void remove(Vehicle& vehicle);

  // The colliders switched on, in the order they were.
  const std::vector<Ref<Collider>>& colliders() const { return colliders_; }

  // The vehicle that the driving input steers: the first one switched on that still is.
  Vehicle* active_vehicle() const;

  // The driver chooses its input, vehicles take the driving input, the world steps and the
  // contacts that began are delivered.
  void on_physics_step(double seconds) override;
  void on_render() override;

 private:
  bool considered(const Collider& collider, std::uint32_t layer_mask, Triggers triggers) const;
  static Rigidbody* dynamic_owner(const Collider& collider);
  void attach_wheels(Vehicle& vehicle);

  VehicleInput& input_;
  std::unique_ptr<PhysicsWorld> world_;
  std::vector<Ref<Collider>> colliders_;
  std::vector<Ref<Vehicle>> vehicles_;
};

}  // namespace furrow
