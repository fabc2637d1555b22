#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/handle.hpp"
#include "engine/core/system.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/vehicle.hpp"

namespace furrow {

// Layer masks: bit n stands for layer n.
inline constexpr std::uint32_t all_layers = 0xffffffffu;
inline constexpr std::uint32_t ignore_raycast_layer = 2;
// What a ray cast looks at unless told otherwise: every layer but "Ignore Raycast".
inline constexpr std::uint32_t default_raycast_layers = ~(1u << ignore_raycast_layer);

// Whether queries see trigger volumes.
enum class Triggers { hit, ignore };

struct RaycastHit {
  ObjectRef object;
  Ref<Collider> collider;
  glm::vec3 point{0};
  glm::vec3 normal{0};
  float distance = 0;
};

// The physical world: the colliders and vehicles that are on, ray casts and containment
// queries against them, and each physics step, where vehicles move. The Bullet back end takes
// over the simulation here; the queries keep their form.
class Physics : public System {
 public:
  explicit Physics(VehicleInput& input) : input_(input) {}

  // The nearest collider that the ray enters within `max_distance`, on a layer in `layer_mask`.
  // A zero direction hits nothing.
  std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction,
                                    float max_distance = std::numeric_limits<float>::infinity(),
                                    std::uint32_t layer_mask = default_raycast_layers,
                                    Triggers triggers = Triggers::hit) const;
  // The colliders holding `point`, in the order they were switched on.
  std::vector<Ref<Collider>> overlap_point(glm::vec3 point, std::uint32_t layer_mask = all_layers,
                                           Triggers triggers = Triggers::hit) const;

  void add(Collider& collider) { colliders_.emplace_back(collider); }
  void remove(Collider& collider) { std::erase(colliders_, Ref<Collider>(collider)); }
  void add(Vehicle& vehicle) { vehicles_.emplace_back(vehicle); }
  void remove(Vehicle& vehicle) { std::erase(vehicles_, Ref<Vehicle>(vehicle)); }

  // The vehicle that the driving input steers: the first one switched on that still is.
  Vehicle* active_vehicle() const;

  // The driver chooses its input, then every vehicle that is on moves under the driving input.
  void on_physics_step(double seconds) override;

 private:
  bool considered(const Collider& collider, std::uint32_t layer_mask, Triggers triggers) const;

  VehicleInput& input_;
  std::vector<Ref<Collider>> colliders_;
  std::vector<Ref<Vehicle>> vehicles_;
};

}  // namespace furrow
