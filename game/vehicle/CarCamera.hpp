#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/physics.hpp"
#include "game/vehicle/layer_mask.hpp"

namespace furrow::game {

// The chase camera: follows its target vehicle from behind, widening the view and closing in
// with speed, and stops short of obstacles between the vehicle and itself.
class CarCamera : public Behaviour {
  FURROW_COMPONENT(CarCamera)
 public:
  static constexpr float rest_fov = 55;         // degrees, at rest
  static constexpr float top_fov = 72;          // degrees, from full_speed on
  static constexpr float rest_distance = 7.5f;  // metres behind the look-at point at rest
  static constexpr float top_distance = 6.5f;   // metres, from full_speed on
  static constexpr float full_speed = 70;       // m/s: view and distance stop changing from here
  static constexpr double creep_speed = 0.1;    // m/s: slower forward motion leaves the camera

  ObjectRef target;                     // the followed vehicle; it and its root need a body
  float height = 1;                     // metres above the target of the look-at point
  float velocityDamping = 3;            // velocity smoothing rate, per second
  layer_mask ignoreLayers{all_layers};  // layers that do not block the camera
  layer_mask raycastLayers{};           // layers that block it: the rest, set at creation
  glm::vec3 prevVelocity{0};            // smoothed horizontal velocity, m/s
  glm::vec3 currentVelocity{0};         // its copy, made a direction by the late step
  glm::vec3 newTargetPosition{0};       // the look-at point
  glm::vec3 newPosition{0};             // camera place: from the scene, kept between frames
  std::optional<RaycastHit> hit;        // the last obstacle test

  static void describe(ClassInfo<CarCamera>& c);
  void on_create() override;
  void on_physics_step() override;
  void on_late_frame() override;

  // The speed factor 0…1 of a vehicle moving at `speed` (world units, metres, per second), and
  // the view and distance it gives.
  static float speed_factor(float speed);
  static float field_of_view(float factor);
  static float distance(float factor);

 private:
  GameObject& target_root() const;
  // The target's own forward speed in its local axes, m/s.
  double forward_speed() const;
  // Places the camera behind the vehicle, short of obstacles; false when it keeps its place.
  bool choose_position(float d);
};

}  // namespace furrow::game
