#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "app/autopilot/route_driver.hpp"
#include "engine/core/handle.hpp"
#include "engine/physics/driving.hpp"

namespace furrow::autopilot {

// The autopilot at the wheel: follows a way with a `RouteDriver`, or backs up straight for a
// while, or holds the brake; and notes which vehicle the player drives now.
class PilotSeat : public DrivingController {
 public:
  void before_step(const Vehicle* vehicle) override;

  void follow(std::vector<glm::vec2> way, float max_kmh, float run_on = 0);
  void back_up(double seconds);
  void stop();

  // The way followed now; null while backing up or stopped.
  const RouteDriver* route() const { return backing_ > 0 ? nullptr : route_ ? &*route_ : nullptr; }
  bool backing_up() const { return backing_ > 0; }
  // The vehicle of the last physics step; missing before the first and when none drives.
  ObjectRef vehicle() const { return vehicle_; }
  // Metres: the radius of that vehicle's tightest turn.
  float turning_radius() const { return turning_radius_; }

 private:
  std::optional<RouteDriver> route_;
  double backing_ = 0;  // game seconds of backing up left
  ObjectRef vehicle_;
  float turning_radius_ = 0;
};

}  // namespace furrow::autopilot
