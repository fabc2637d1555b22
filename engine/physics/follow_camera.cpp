/*
 * Each late frame derives a camera spot from the active vehicle's heading, blends the camera
 * towards it, then aims from the place just reached.
 */
#include "engine/physics/follow_camera.hpp"

#include <cmath>

#include "engine/core/runtime.hpp"
#include "engine/physics/physics.hpp"

namespace furrow {

void FollowCamera::describe(ClassInfo<FollowCamera>& c) {
  c.field("distance", &FollowCamera::distance_)
      .field("height", &FollowCamera::height_)
      .field("lookHeight", &FollowCamera::look_height_)
      .field("smoothing", &FollowCamera::smoothing_);
}

void FollowCamera::on_late_frame() {
  const Vehicle* vehicle = runtime().system<Physics>().active_vehicle();
  if (!vehicle) return;
  const GameObject& car = vehicle->owner();
  // Dropping y keeps the offset level on slopes; a car pointing straight up would leave a zero
  // vector that cannot be normalized.
  glm::vec3 behind{car.forward().x, 0, car.forward().z};
  behind = glm::length(behind) > 1e-4f ? glm::normalize(behind) : glm::vec3(0, 0, 1);
  glm::vec3 wanted = car.position() - behind * distance_ + glm::vec3(0, height_, 0);
  GameObject& self = owner();
  // With smoothing 4 and a 0.1 s frame the share is 1 - e^-0.4, about 0.33.
  float share =
      snap_ ? 1.0f : 1.0f - std::exp(-smoothing_ * static_cast<float>(runtime().time().delta));
  snap_ = false;
  self.set_position(glm::mix(self.position(), wanted, share));
  self.look_at(car.position() + glm::vec3(0, look_height_, 0));
}

}  // namespace furrow
