/*
 * Each physics step drops turning points already reached, measures the length left along the
 * others, and has the seeker turn the next point and that length into driving values. The same
 * length feeds the stall clock, so a vehicle that moves without shortening its way still counts as
 * stalled.
 */
#include "app/autopilot/route_driver.hpp"

#include <limits>
#include <stdexcept>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"

namespace furrow::autopilot {

namespace {

glm::vec2 flat(glm::vec3 v) {
  return {v.x, v.z};
}

}  // namespace

RouteDriver::RouteDriver(std::vector<glm::vec2> way, float max_kmh, float run_on)
    : way_(std::move(way)),
      max_kmh_(max_kmh),
      run_on_(run_on),
      shortest_(std::numeric_limits<float>::infinity()) {
  // The methods read way_[next_] without a check, so there must be at least one point.
  if (way_.empty()) throw std::invalid_argument("a route needs at least its end");
}

float RouteDriver::remaining(glm::vec2 from) const {
  float length = glm::distance(from, way_[next_]);
  for (std::size_t i = next_ + 1; i < way_.size(); ++i)
    length += glm::distance(way_[i - 1], way_[i]);
  return length;
}

void RouteDriver::before_step(const Vehicle* vehicle) {
  if (!vehicle) return set_values({});
  const glm::vec2 at = flat(vehicle->owner().position());
  while (next_ + 1 < way_.size() && glm::distance(at, way_[next_]) < pass_radius) ++next_;
  const float left = remaining(at);
  // From a best of 50 m, 49.5 keeps the clock running and 48.9 resets it; the infinite start makes
  // the first step count as progress.
  if (left < shortest_ - progress) {
    shortest_ = left;
    stalled_ = 0;
  } else {
    stalled_ += physics_step_seconds;
  }
  const glm::vec2 point = way_[next_];
  set_values(seeker_.steer(*vehicle, {point.x, vehicle->owner().position().y, point.y}, max_kmh_,
                           left + run_on_));
}

}  // namespace furrow::autopilot
