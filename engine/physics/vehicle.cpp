#include "engine/physics/vehicle.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/runtime.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/input.hpp"

namespace furrow {

namespace {

constexpr float kmh = 1 / 3.6f;  // m/s per km/h

float approach(float current, float target, float max_delta) {
  if (std::abs(target - current) <= max_delta) return target;
  return current + std::copysign(max_delta, target - current);
}

glm::vec3 flat(glm::vec3 v) {
  return {v.x, 0, v.z};
}

float key_axis(const Input& keys, const char* plus, const char* plus_alt, const char* minus,
               const char* minus_alt) {
  float value = 0;
  if (keys.key_held(plus) || keys.key_held(plus_alt)) value += 1;
  if (keys.key_held(minus) || keys.key_held(minus_alt)) value -= 1;
  return value;
}

}  // namespace

DriveInput clamped(DriveInput input) {
  return {std::clamp(input.throttle, -1.0f, 1.0f), std::clamp(input.steer, -1.0f, 1.0f),
          std::clamp(input.brake, -1.0f, 1.0f)};
}

// ---- Vehicle

void Vehicle::describe(ClassInfo<Vehicle>& c) {
  c.field("maxSpeed", &Vehicle::max_speed_)
      .field("maxReverseSpeed", &Vehicle::max_reverse_speed_)
      .field("acceleration", &Vehicle::acceleration_)
      .field("brakeDeceleration", &Vehicle::brake_deceleration_)
      .field("coastDeceleration", &Vehicle::coast_deceleration_)
      .field("maxSteerAngle", &Vehicle::max_steer_angle_)
      .field("wheelBase", &Vehicle::wheel_base_);
}

void Vehicle::on_enable() {
  runtime().system<Physics>().add(*this);
}

void Vehicle::on_disable() {
  runtime().system<Physics>().remove(*this);
  speed_ = 0;
  if (auto* body = owner().get<Rigidbody>()) {
    body->set_velocity(glm::vec3(0));
    body->set_angular_velocity(glm::vec3(0));
  }
}

float Vehicle::target_speed(float throttle) const {
  if (throttle > 0) return throttle * max_speed_ * kmh;
  return throttle * max_reverse_speed_ * kmh;
}

void Vehicle::step(const DriveInput& raw, float seconds) {
  DriveInput input = clamped(raw);
  float target = target_speed(input.throttle);
  float rate = coast_deceleration_;
  if (speed_ * target < 0) {
    rate = brake_deceleration_ * std::abs(input.throttle);
    target = 0;
  } else if (std::abs(target) > std::abs(speed_)) {
    rate = acceleration_;
  }
  speed_ = approach(speed_, target, rate * seconds);
  if (input.brake > 0) speed_ = approach(speed_, 0, brake_deceleration_ * input.brake * seconds);
  move(input.steer, seconds);
}

void Vehicle::move(float steer, float seconds) {
  GameObject& object = owner();
  float yaw_rate = 0;
  if (wheel_base_ > 0) {
    yaw_rate = speed_ * std::tan(glm::radians(steer * max_steer_angle_)) / wheel_base_;
  }
  if (speed_ != 0) {
    glm::quat turn = glm::angleAxis(yaw_rate * seconds, glm::vec3(0, 1, 0));
    object.set_rotation(glm::normalize(turn * object.rotation()));
    object.set_position(object.position() + object.forward() * (speed_ * seconds));
  }
  if (auto* body = object.get<Rigidbody>()) {
    body->set_velocity(object.forward() * speed_);
    body->set_angular_velocity({0, yaw_rate, 0});
  }
}

float Vehicle::turning_radius() const {
  return wheel_base_ / std::tan(glm::radians(std::max(max_steer_angle_, 1.0f)));
}

// ---- Driver

bool Driver::inside_turning_circle(const Vehicle& vehicle, glm::vec3 to_target,
                                   float margin) const {
  float radius = vehicle.turning_radius();
  glm::vec3 right = glm::normalize(flat(vehicle.owner().right()));
  glm::vec3 center = right * (glm::dot(to_target, right) >= 0 ? radius : -radius);
  return glm::length(to_target - center) < radius * margin;
}

DriveInput Driver::steer(const Vehicle& vehicle) {
  const GameObject* target = target_.try_get();
  if (!target) return {0, 0, 1};
  const GameObject& car = vehicle.owner();
  glm::vec3 to = flat(target->position() - car.position());
  float distance = glm::length(to);
  // Once stopped at the target, it stays put until the target moves clearly away.
  if (distance <= (arrived_ ? 2 * stop_radius : stop_radius)) {
    arrived_ = true;
    return {0, 0, 1};
  }
  arrived_ = false;
  if (inside_turning_circle(vehicle, to, reversing_ ? 1.3f : 1.0f)) {
    reversing_ = true;
    return {-std::min(1.0f, 4 / vehicle.max_reverse_speed_kmh()), 0, 0};
  }
  reversing_ = false;
  glm::vec3 forward = glm::normalize(flat(car.forward()));
  float angle = std::atan2(glm::cross(forward, to).y, glm::dot(forward, to));
  float steer = std::clamp(angle / glm::radians(vehicle.max_steer_angle()), -1.0f, 1.0f);
  float comfortable = 0.5f * vehicle.brake_deceleration();
  float desired = std::min(max_kmh_ * kmh, std::sqrt(2 * comfortable * (distance - stop_radius)));
  if (std::abs(angle) > glm::radians(60.0f)) desired = std::min(desired, 2.0f);
  float throttle = std::clamp(desired / (vehicle.max_speed_kmh() * kmh), 0.0f, 1.0f);
  float excess = vehicle.speed() - desired;
  float brake = excess > 0.5f ? std::clamp(excess / 2, 0.0f, 1.0f) : 0.0f;
  return {throttle, steer, brake};
}

// ---- VehicleInput

DriveInput VehicleInput::input() const {
  DriveInput sum;
  for (const auto& source : sources_) {
    sum.throttle += source.throttle;
    sum.steer += source.steer;
    sum.brake += source.brake;
  }
  return clamped(sum);
}

void VehicleInput::set(DriveSource source, DriveInput values) {
  sources_[index(source)] = clamped(values);
  if (source == DriveSource::script) release_driver();
}

void VehicleInput::release_driver() {
  driver_.reset();
  sources_[index(DriveSource::driver)] = {};
}

void VehicleInput::drive_to(ObjectRef target, float max_kmh) {
  sources_[index(DriveSource::script)] = {};
  driver_.emplace(target, max_kmh);
}

void VehicleInput::update_driver(const Vehicle* vehicle) {
  if (!driver_) return;
  sources_[index(DriveSource::driver)] = vehicle ? driver_->steer(*vehicle) : DriveInput{};
}

void VehicleInput::on_input() {
  if (!runtime_.has_system<Input>()) return;
  const Input& keys = runtime_.system<Input>();
  sources_[index(DriveSource::keyboard)] = {key_axis(keys, "Up", "W", "Down", "S"),
                                            key_axis(keys, "Right", "D", "Left", "A"),
                                            keys.key_held("Space") ? 1.0f : 0.0f};
}

}  // namespace furrow
