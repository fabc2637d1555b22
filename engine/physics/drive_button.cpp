/*
 * Turns a pressed on-screen control into values held in VehicleInput's touch source until it is
 * released or disabled. A reversing control is applied again at each physics step while held,
 * because its values depend on the active vehicle's speed.
 */
#include "engine/physics/drive_button.hpp"

#include <cmath>

#include "engine/core/runtime.hpp"
#include "engine/physics/driving.hpp"
#include "engine/physics/physics.hpp"

namespace furrow {

namespace {

constexpr float standing_speed = 0.5f;  // m/s: slower than this, a reversing brake backs up

}  // namespace

void DriveButton::describe(ClassInfo<DriveButton>& c) {
  c.field("throttle", &DriveButton::throttle_)
      .field("steer", &DriveButton::steer_)
      .field("brake", &DriveButton::brake_)
      .field("reverses", &DriveButton::reverses_)
      .operation("Press", &DriveButton::Press)
      .operation("Release", &DriveButton::Release);
}

void DriveButton::set_values(DriveInput values, bool reverses) {
  throttle_ = values.throttle;
  steer_ = values.steer;
  brake_ = values.brake;
  reverses_ = reverses;
}

void DriveButton::Press() {
  held_ = true;
  apply();
}

void DriveButton::Release() {
  held_ = false;
  runtime().system<VehicleInput>().release_touch(Ref<DriveButton>(*this));
}

void DriveButton::on_physics_step() {
  if (held_ && reverses_) apply();
}

void DriveButton::apply() {
  DriveInput values{throttle_, steer_, brake_};
  const Vehicle* vehicle = runtime().system<Physics>().active_vehicle();
  if (reverses_ && vehicle && vehicle->speed() < standing_speed) {
    // The brake's strength becomes reverse throttle and the brake itself goes to 0: brake 1 gives
    // throttle -1.
    values = {-std::abs(brake_), steer_, 0};
  }
  // Holding again replaces this control's earlier values, so repeated calls do not add up.
  runtime().system<VehicleInput>().hold_touch(Ref<DriveButton>(*this), values);
}

}  // namespace furrow
