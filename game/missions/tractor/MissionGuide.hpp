#pragma once

#include <string>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/canvas.hpp"
#include "game/channel/LocalizationText.hpp"

namespace furrow::game {

// Guides the player through one mission's steps: the current step's text stays on screen, a
// beacon stands over its target, an arrow over the vehicle points at it and the map marks the
// vehicle and the target. Step k is done once `doneWhen[k]` is active; the current step is the
// one after the last done step, so a step undone again (leaving the field) shows again.
class MissionGuide : public Behaviour {
  FURROW_COMPONENT(MissionGuide)
 public:
  int mission = 0;                 // the mission number (MainMenu.levelNo) this guide serves
  std::vector<std::string> steps;  // language keys of the steps' texts, in order
  std::vector<ObjectRef> targets;  // what each step drives to
  // Targets that stand for their nearest active child (a field's markers, the crop pieces).
  std::vector<ObjectRef> groupTargets;
  std::vector<ObjectRef> doneWhen;  // each step is done once this object is active
  std::vector<ObjectRef> vehicles;  // the first one active is the player's vehicle
  Ref<Label> label;                 // shows the current step
  // Buttons this mission words its own way: their localized labels get `captionKeys` instead of
  // their own keys, in the same order, so they still follow the language.
  std::vector<Ref<LocalizationText>> captions;
  std::vector<std::string> captionKeys;
  ObjectRef beacon;        // stands over the target
  ObjectRef arrow;         // floats over the vehicle, pointing at the target
  ObjectRef mapPlayer;     // the vehicle's mark on the map, turned with its heading
  ObjectRef mapTarget;     // the target's mark on the map
  float beaconHeight = 4;  // metres above the target
  float arrowHeight = 5;   // metres above the vehicle
  float mapHeight = 60;    // metres: the map marks float above everything else

  static void describe(ClassInfo<MissionGuide>& c);
  void on_start() override;
  void on_late_frame() override;

  // The step shown now; equal to the number of steps once every step is done.
  std::size_t current_step() const;

 private:
  void check_tables() const;
  void show_step(std::size_t step);
  void hide_marks();
  GameObject* player_vehicle() const;
  // Where step `step` leads a vehicle at `from` heading along `ahead` (zero: no heading).
  glm::vec3 target_point(std::size_t step, glm::vec3 from, glm::vec3 ahead);

  ObjectRef chosen_;  // the child of a group target that the beacon stands over
};

}  // namespace furrow::game
