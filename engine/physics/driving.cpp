/*
 * Gathers driving values from one controller per source and adds them into a single clamped input.
 * Before each physics step the controllers may choose new values, and reading the input only sums
 * what they hold. Touch keeps a list of held controls and sums it again on each change, while the
 * seeking driver works its values out afresh from the vehicle and target.
 */
#include "engine/physics/driving.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/drive_button.hpp"

namespace furrow {

namespace {

constexpr float kmh = 1 / 3.6f;  // m/s per km/h

glm::vec3 flat(glm::vec3 v) {
  return {v.x, 0, v.z};
}

DriveInput operator+(DriveInput a, DriveInput b) {
  return {a.throttle + b.throttle, a.steer + b.steer, a.brake + b.brake};
}

}  // namespace

// ---- TouchDriving

void TouchDriving::hold(Ref<DriveButton> control, DriveInput values) {
  // Dropping the old entry first keeps one per control, so a repeated hold does not count twice.
  std::erase_if(held_, [&](const auto& held) { return held.first == control; });
  held_.emplace_back(control, values);
  sum();
}

void TouchDriving::release(Ref<DriveButton> control) {
  std::erase_if(held_, [&](const auto& held) { return held.first == control; });
  sum();
}

void TouchDriving::before_step(const Vehicle*) {
  if (std::erase_if(held_, [](const auto& held) { return !held.first.alive(); }) > 0) sum();
}

void TouchDriving::sum() {
  // Clamped only as a total: throttles 1, 1 and -1 give 1, where clamping along the way would give
  // 0.
  DriveInput total;
  for (const auto& [control, values] : held_) total = total + values;
  set_values(total);
}

// ---- PointSeeker

bool PointSeeker::inside_turning_circle(const Vehicle& vehicle, glm::vec3 to_point,
                                        float margin) const {
  float radius = vehicle.turning_radius();
  glm::vec3 right = glm::normalize(flat(vehicle.owner().right()));
  // The circle's centre lies one radius to the side, on whichever side the point is.
  glm::vec3 center = right * (glm::dot(to_point, right) >= 0 ? radius : -radius);
  return glm::length(to_point - center) < radius * margin;
}

DriveInput PointSeeker::steer(const Vehicle& vehicle, glm::vec3 point, float max_kmh,
                              float remaining) {
  const GameObject& car = vehicle.owner();
  glm::vec3 to = flat(point - car.position());
  // Callers without a longer route pass 0, and the straight distance counts.
  remaining = std::max(remaining, glm::length(to));
  // Once stopped at the end, it stays put until the end moves clearly away.
  if (remaining <= (arrived_ ? 2 * stop_radius : stop_radius)) {
    arrived_ = true;
    return {0, 0, 1};
  }
  arrived_ = false;
  // The wider margin while reversing stops it flipping direction at the edge: with a radius of 5
  // m, backing starts within 5 m of the centre and lasts until 6.5 m.
  if (inside_turning_circle(vehicle, to, reversing_ ? 1.3f : 1.0f)) {
    reversing_ = true;
    return {-std::min(1.0f, 4 / vehicle.max_reverse_speed_kmh()), 0, 0};
  }
  reversing_ = false;
  glm::vec3 forward = glm::normalize(flat(car.forward()));
  float angle = std::atan2(glm::cross(forward, to).y, glm::dot(forward, to));
  float steer = std::clamp(angle / glm::radians(vehicle.max_steer_angle()), -1.0f, 1.0f);
  float comfortable = 0.5f * vehicle.brake_deceleration();
  // The speed from which half the full braking still stops in time, v = √(2ad): at a deceleration
  // of 8 with 9 m remaining, √(2·4·8) = 8 m/s. The early return above keeps the root's argument
  // positive.
  float desired = std::min(max_kmh * kmh, std::sqrt(2 * comfortable * (remaining - stop_radius)));
  if (std::abs(angle) > glm::radians(60.0f)) desired = std::min(desired, 2.0f);
  float throttle = std::clamp(desired / (vehicle.max_speed_kmh() * kmh), 0.0f, 1.0f);
  float excess = vehicle.speed() - desired;
  // Up to 0.5 m/s of excess is left alone, so the brake does not flicker around the desired speed;
  // 1 m/s over brakes at 0.5.
  float brake = excess > 0.5f ? std::clamp(excess / 2, 0.0f, 1.0f) : 0.0f;
  return {throttle, steer, brake};
}

// ---- SeekingDriver

DriveInput SeekingDriver::steer(const Vehicle& vehicle) {
  const GameObject* target = target_.try_get();
  if (!target) return {0, 0, 1};
  return seeker_.steer(vehicle, target->position(), max_kmh_, 0);
}

void SeekingDriver::before_step(const Vehicle* vehicle) {
  set_values(vehicle ? steer(*vehicle) : DriveInput{});
}

// ---- VehicleInput

VehicleInput::VehicleInput() {
  // Filling every slot lets the loops below call controllers without null checks.
  for (auto& controller : controllers_) controller = std::make_unique<HeldDriving>();
  replace(DriveSource::touch, std::make_unique<TouchDriving>());
}

DriveInput VehicleInput::input() const {
  DriveInput total;
  for (const auto& controller : controllers_) total = total + controller->values();
  return clamped(total);
}

void VehicleInput::set(DriveSource source, DriveInput values) {
  // Sources add up, so a driver left in place would mix with the script's values.
  if (source == DriveSource::script) release_driver();
  controller(source).set_values(values);
}

void VehicleInput::replace(DriveSource source, std::unique_ptr<DrivingController> controller) {
  controllers_[index(source)] = std::move(controller);
  // Both pointers are taken again because the assignment may have destroyed what they pointed to;
  // the cast gives null for another kind of controller.
  touch_ = dynamic_cast<TouchDriving*>(controllers_[index(DriveSource::touch)].get());
  seeking_ = dynamic_cast<SeekingDriver*>(controllers_[index(DriveSource::driver)].get());
}

void VehicleInput::hold_touch(Ref<DriveButton> control, DriveInput values) {
  if (touch_) touch_->hold(control, values);
}

void VehicleInput::release_touch(Ref<DriveButton> control) {
  if (touch_) touch_->release(control);
}

void VehicleInput::release_driver() {
  replace(DriveSource::driver, std::make_unique<HeldDriving>());
}

void VehicleInput::drive_to(ObjectRef target, float max_kmh) {
  controller(DriveSource::script).set_values({});
  replace(DriveSource::driver, std::make_unique<SeekingDriver>(target, max_kmh));
}

void VehicleInput::before_step(const Vehicle* vehicle) {
  for (auto& controller : controllers_) controller->before_step(vehicle);
}

void VehicleInput::on_input() {
  for (auto& controller : controllers_) controller->on_input();
}

}  // namespace furrow
