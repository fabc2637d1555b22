/*
 * Follows a vehicle in two stages. Physics steps smooth the horizontal velocity of the target's
 * topmost parent; the late frame step makes that a direction, takes view angle and distance from
 * the current speed, then places and aims the camera. The chosen place is kept between frames, so
 * a vehicle that barely moves leaves the camera where it was.
 */
#include "game/vehicle/CarCamera.hpp"

#include <algorithm>

#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"

namespace furrow::game {

void CarCamera::describe(ClassInfo<CarCamera>& c) {
  c.field("target", &CarCamera::target)
      .field("height", &CarCamera::height)
      .field("velocityDamping", &CarCamera::velocityDamping)
      .field("ignoreLayers", &CarCamera::ignoreLayers)
      .field("raycastLayers", &CarCamera::raycastLayers)
      .field("prevVelocity", &CarCamera::prevVelocity)
      .field("currentVelocity", &CarCamera::currentVelocity)
      .field("newTargetPosition", &CarCamera::newTargetPosition)
      .field("newPosition", &CarCamera::newPosition);
}

float CarCamera::speed_factor(float speed) {
  // At 35 m/s the factor is 0.5, which gives a view of 63.5 degrees and a distance of 7 m.
  return std::clamp(speed / full_speed, 0.0f, 1.0f);
}

float CarCamera::field_of_view(float factor) {
  return rest_fov + (top_fov - rest_fov) * factor;
}

float CarCamera::distance(float factor) {
  return rest_distance + (top_distance - rest_distance) * factor;
}

// The camera starts from where the scene put it: starting from the world origin would show a
// vehicle at rest from inside itself, or from wherever the origin lies, until it first moves.
void CarCamera::on_create() {
  // The mask is worked out once, so changing ignoreLayers later does not affect the obstacle test.
  raycastLayers.bits = ~ignoreLayers.bits;
  newPosition = owner().position();
}

GameObject& CarCamera::target_root() const {
  ObjectRef at = target->ref();
  while (at->parent().alive()) at = at->parent();
  return *at;
}

void CarCamera::on_physics_step() {
  const glm::vec3 v = target_root().require<Rigidbody>().velocity();
  // The share of the gap to the real velocity closed in one step: a rate of 3 and a step of 0.02 s
  // would give 6 %. The clamp stops a large rate from overshooting.
  const float factor =
      std::clamp(velocityDamping * static_cast<float>(physics_step_seconds), 0.0f, 1.0f);
  prevVelocity = glm::mix(prevVelocity, v, factor);
  // Dropping the vertical part keeps the follow direction level when the vehicle climbs or falls.
  prevVelocity.y = 0;
  currentVelocity = prevVelocity;
}

double CarCamera::forward_speed() const {
  const glm::vec3 v = target->require<Rigidbody>().velocity();
  // The inverse rotation turns the world velocity into the target's own axes, where z is forward,
  // so reversing gives a negative value.
  return static_cast<double>((glm::inverse(target->rotation()) * v).z);
}

void CarCamera::on_late_frame() {
  const float s = speed_factor(glm::length(target_root().require<Rigidbody>().velocity()));
  owner().require<Camera>().set_field_of_view(field_of_view(s));
  const float d = distance(s);
  // A zero vector has no direction, and normalizing it would put NaN into the camera's position. A
  // frame without a new physics step normalizes a unit vector again, which does no harm.
  if (glm::length(currentVelocity) > 0) currentVelocity = glm::normalize(currentVelocity);
  newTargetPosition = target->position() + glm::vec3(0, height, 0);
  if (choose_position(d)) newPosition.y = newTargetPosition.y;
  owner().set_position(newPosition);
  owner().look_at(newTargetPosition);
}

bool CarCamera::choose_position(float d) {
  const double vz = forward_speed();
  if (vz < -creep_speed) {
    // In reverse the velocity already points behind the vehicle, so it is added here and
    // subtracted when driving forward; both put the camera at the rear.
    newPosition = newTargetPosition + currentVelocity * d;
  } else if (vz > creep_speed) {
    newPosition = newTargetPosition - currentVelocity * d;
  } else if (vz != 0) {
    // Returning early also skips the obstacle test, so hit keeps its previous result.
    return false;
  } else {
    target->require<Rigidbody>().set_velocity(glm::vec3(0));
  }
  // The ray runs from the look-at point out to the camera, so a hit lies between the two and
  // becomes the camera's new place.
  hit = runtime().system<Physics>().raycast(newTargetPosition, newPosition - newTargetPosition, d,
                                            raycastLayers.bits, Triggers::ignore);
  if (hit) newPosition = hit->point;
  return true;
}

}  // namespace furrow::game
