/*
 * Each late frame, the guide of the current mission works out the step from the `doneWhen` objects
 * and moves the beacon, arrow and map marks to match; guides of other missions return at once. The
 * step is not stored but read afresh, so it can go back as well as forward. Between frames
 * `chosen_` keeps the picked child of a group target.
 */
#include "game/missions/tractor/MissionGuide.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/data/field_codec.hpp"
#include "game/shell/LocalizationManager.hpp"
#include "game/shell/MainMenu.hpp"

namespace furrow::game {

void MissionGuide::describe(ClassInfo<MissionGuide>& c) {
  c.field("mission", &MissionGuide::mission)
      .field("steps", &MissionGuide::steps)
      .field("targets", &MissionGuide::targets)
      .field("groupTargets", &MissionGuide::groupTargets)
      .field("doneWhen", &MissionGuide::doneWhen)
      .field("vehicles", &MissionGuide::vehicles)
      .field("label", &MissionGuide::label)
      .field("captions", &MissionGuide::captions)
      .field("captionKeys", &MissionGuide::captionKeys)
      .field("beacon", &MissionGuide::beacon)
      .field("arrow", &MissionGuide::arrow)
      .field("mapPlayer", &MissionGuide::mapPlayer)
      .field("mapTarget", &MissionGuide::mapTarget)
      .field("beaconHeight", &MissionGuide::beaconHeight)
      .field("arrowHeight", &MissionGuide::arrowHeight)
      .field("mapHeight", &MissionGuide::mapHeight);
}

// One step number indexes all three step lists, and captions pair with keys by position, so
// unequal lengths would read past an end.
void MissionGuide::check_tables() const {
  if (targets.size() != steps.size() || doneWhen.size() != steps.size()) {
    throw DataError("MissionGuide of mission " + std::to_string(mission) + " on " + owner().name() +
                    ": " + std::to_string(steps.size()) + " steps but " +
                    std::to_string(targets.size()) + " targets and " +
                    std::to_string(doneWhen.size()) + " doneWhen entries");
  }
  if (captions.size() != captionKeys.size()) {
    throw DataError("MissionGuide of mission " + std::to_string(mission) + " on " + owner().name() +
                    ": " + std::to_string(captions.size()) + " captions but " +
                    std::to_string(captionKeys.size()) + " captionKeys");
  }
}

// The captions' keys are set once; their labels and the step texts follow the language.
void MissionGuide::on_start() {
  if (MainMenu::levelNo != mission) return;
  check_tables();
  for (std::size_t k = 0; k < captions.size(); ++k) captions[k]->set_key(captionKeys[k]);
}

// Searches from the back, so a later done step outweighs earlier open ones: of four steps with 0
// and 2 done, k stops at 3 and step 3 shows, though step 1 is not done.
std::size_t MissionGuide::current_step() const {
  for (std::size_t k = doneWhen.size(); k > 0; --k) {
    if (doneWhen[k - 1]->active_in_hierarchy()) return k;
  }
  return 0;
}

// Late, so the marks follow where the vehicles stand after this frame's physics and driving.
void MissionGuide::on_late_frame() {
  if (MainMenu::levelNo != mission) return;
  check_tables();
  const std::size_t step = current_step();
  // The step equals the count once the last `doneWhen` object is active, and no target exists at
  // that index.
  if (step >= steps.size()) {
    hide_marks();
    return;
  }
  show_step(step);
}

void MissionGuide::hide_marks() {
  for (ObjectRef mark : {beacon, arrow, mapPlayer, mapTarget}) mark->set_active(false);
  label->owner().set_active(false);
}

// Null when no listed vehicle is active; show_step then hides the two marks that need one.
GameObject* MissionGuide::player_vehicle() const {
  for (ObjectRef vehicle : vehicles) {
    if (vehicle->active_in_hierarchy()) return &vehicle.get();
  }
  return nullptr;
}

// A group's child stays the target until it goes, so the beacon does not hop between children
// as the vehicle moves. The next one is the nearest, counting a child beside or behind the
// vehicle up to three times as far as one straight ahead: the one a driver reaches without
// turning back.
glm::vec3 MissionGuide::target_point(std::size_t step, glm::vec3 from, glm::vec3 ahead) {
  const GameObject& target = targets[step].get();
  if (std::find(groupTargets.begin(), groupTargets.end(), targets[step]) == groupTargets.end()) {
    return target.position();
  }
  // The parent test drops a child kept from another step's group; a destroyed or hidden child
  // fails the tests before it.
  if (const GameObject* kept = chosen_.try_get();
      kept && kept->active_in_hierarchy() && kept->parent().try_get() == &target) {
    return kept->position();
  }
  chosen_ = {};
  // With no level heading the zero vector makes `facing` 0, which doubles every distance alike, so
  // the plain nearest child wins.
  const glm::vec2 heading = glm::length(glm::vec2(ahead.x, ahead.z)) > 1e-4f
                                ? glm::normalize(glm::vec2(ahead.x, ahead.z))
                                : glm::vec2(0);
  float best = std::numeric_limits<float>::max();
  for (ObjectRef child : target.children()) {
    if (!child->active_in_hierarchy()) continue;
    const glm::vec2 to(child->position().x - from.x, child->position().z - from.z);
    const float distance = glm::length(to);
    const float facing = distance > 1e-4f ? glm::dot(heading, to / distance) : 1;
    // The factor is 1 straight ahead, 2 beside and 3 behind: a child 10 m behind costs 30 and
    // loses to one 25 m ahead at 25.
    const float cost = distance * (2 - facing);
    if (cost < best) {
      best = cost;
      chosen_ = child;
    }
  }
  // A group with no active child left is marked at its own position.
  return chosen_ ? chosen_->position() : target.position();
}

void MissionGuide::show_step(std::size_t step) {
  // A key that yields no text leaves the label's previous text in place.
  if (auto text = LocalizationManager::GetInstance().GetValue(steps[step])) {
    if (label->text() != *text) label->set_text(*text);
  }
  label->owner().set_active(true);

  GameObject* vehicle = player_vehicle();
  const glm::vec3 from = vehicle ? vehicle->position() : targets[step]->position();
  const glm::vec3 target = target_point(step, from, vehicle ? vehicle->forward() : glm::vec3(0));
  beacon->set_active(true);
  beacon->set_position(target + glm::vec3(0, beaconHeight, 0));
  mapTarget->set_active(true);
  mapTarget->set_position({target.x, mapHeight, target.z});
  if (!vehicle) {
    arrow->set_active(false);
    mapPlayer->set_active(false);
    return;
  }
  // Headings are taken level: only the turn about the vertical axis counts.
  const glm::vec3 above = from + glm::vec3(0, arrowHeight, 0);
  arrow->set_active(true);
  arrow->set_position(above);
  // Within a centimetre there is no usable direction, so the arrow keeps its last rotation.
  if (glm::length(glm::vec2(target.x - from.x, target.z - from.z)) > 0.01f) {
    arrow->look_at({target.x, above.y, target.z});
  }
  const glm::vec3 ahead = vehicle->forward();
  // Zero faces along +z and a quarter turn along +x, hence x as the first argument.
  const float heading = std::atan2(ahead.x, ahead.z);
  mapPlayer->set_active(true);
  mapPlayer->set_position({from.x, mapHeight, from.z});
  mapPlayer->set_rotation(glm::angleAxis(heading, glm::vec3(0, 1, 0)));
}

}  // namespace furrow::game
