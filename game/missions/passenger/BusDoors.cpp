/*
 * Moves one shared opening fraction toward 1 while a stop is under way and back toward 0
 * otherwise, then poses the doors from it. The stop state is polled afresh each frame from the
 * walkers and loading marks, so they need no link back to the doors. on_start must run before the
 * doors move, because the rotations it captures are the base for each later pose.
 */
#include "game/missions/passenger/BusDoors.hpp"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "game/missions/passenger/PassengerScript.hpp"

namespace furrow::game {

void BusDoors::describe(ClassInfo<BusDoors>& c) {
  c.field("doors", &BusDoors::doors)
      .field("passengers", &BusDoors::passengers)
      .field("indicators", &BusDoors::indicators)
      .field("openAngle", &BusDoors::openAngle)
      .field("swingSeconds", &BusDoors::swingSeconds)
      .field("opened", &BusDoors::opened);
}

void BusDoors::on_start() {
  shut_.clear();
  for (const ObjectRef& door : doors) shut_.push_back(door->local_rotation());
}

void BusDoors::on_frame() {
  // With swingSeconds 0.5, a frame of 0.02 s gives a step of 0.04. A zero or negative duration
  // gives a step of 1, which snaps the doors in one frame and avoids the division.
  float step = swingSeconds > 0 ? static_cast<float>(runtime().time().delta) / swingSeconds : 1;
  opened = std::clamp(opened + (stop_under_way() ? step : -step), 0.0f, 1.0f);
  place_doors();
}

// A walker boards while its script runs and it is not yet in; a loading mark that the stop's
// sequence has removed resolves to nothing.
bool BusDoors::stop_under_way() const {
  // Boarding both sets inBus and deactivates the walker, so it stops counting at once.
  bool walking = std::any_of(passengers.begin(), passengers.end(), [](const ObjectRef& walker) {
    const GameObject* object = walker.try_get();
    const auto* script = object ? object->get<PassengerScript>() : nullptr;
    return script && object->active_in_hierarchy() && script->enabled() && !script->inBus;
  });
  bool loading = std::any_of(indicators.begin(), indicators.end(), [](const ObjectRef& mark) {
    const GameObject* object = mark.try_get();
    return object && object->active_in_hierarchy();
  });
  return walking || loading;
}

void BusDoors::place_doors() {
  // Multiplying on the right turns the door about its own y axis; at -80 degrees and opened 0.5
  // the swing is -40 degrees.
  glm::quat swing = glm::angleAxis(glm::radians(openAngle * opened), glm::vec3(0, 1, 0));
  // The second bound skips doors added after on_start, which have no captured rotation.
  for (std::size_t k = 0; k < doors.size() && k < shut_.size(); ++k) {
    if (GameObject* door = doors[k].try_get()) door->set_local_rotation(shut_[k] * swing);
  }
}

}  // namespace furrow::game
