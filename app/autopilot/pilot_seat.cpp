/*
 * Picks the controls anew before each physics step: neutral values without a vehicle, then backing
 * up while its countdown lasts, then the followed way, and otherwise the brake.
 */
#include "app/autopilot/pilot_seat.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"

namespace furrow::autopilot {

void PilotSeat::before_step(const Vehicle* vehicle) {
  vehicle_ = vehicle ? vehicle->owner().ref() : ObjectRef();
  if (!vehicle) return set_values({});
  turning_radius_ = vehicle->turning_radius();
  if (backing_ > 0) {
    backing_ -= physics_step_seconds;
    return set_values({-1, 0, 0});
  }
  if (!route_) return set_values({0, 0, 1});
  route_->before_step(vehicle);
  set_values(route_->values());
}

// Leaves a running countdown alone, so a way given while backing up is driven once that ends.
void PilotSeat::follow(std::vector<glm::vec2> way, float max_kmh, float run_on) {
  route_.emplace(std::move(way), max_kmh, run_on);
}

void PilotSeat::back_up(double seconds) {
  backing_ = seconds;
  route_.reset();
}

void PilotSeat::stop() {
  backing_ = 0;
  route_.reset();
}

}  // namespace furrow::autopilot
