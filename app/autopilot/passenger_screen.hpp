#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/handle.hpp"

namespace furrow {
class GameObject;
class Runtime;
}  // namespace furrow

namespace furrow::autopilot {

// What a passenger route shows the player, read from the scene as the screen draws it.
struct NextStopMark {
  int number = 0;     // the stop's number as its marker is named, from 1
  glm::vec2 point{};  // where the marker stands on the ground (x, z)
};

// The next-stop marker shown in the world, if any: the middle of its shown parts outside the
// radar's layer, which stand over the stop.
std::optional<NextStopMark> shown_next_stop(Runtime& runtime);
// The count of the objective line shown at the top ("2/4"), or empty when none is shown.
std::string shown_objective_count(const Runtime& runtime);
// Whether an object named `name` is shown (active in the hierarchy).
bool shown(const Runtime& runtime, std::string_view name);
// The text of the shown label named `name` under the shown object `parent`, or empty.
std::string shown_text(const Runtime& runtime, std::string_view parent, std::string_view name);
// The names of the shown, usable controls whose names hold `word` (letter case ignored).
std::vector<std::string> usable_controls_named(const Runtime& runtime, std::string_view word);
// The vehicle the player drives: the shown object that carries a vehicle.
ObjectRef driven_vehicle(const Runtime& runtime);

// Reads a route's screen glance after glance as the functions above do, but walks the scene
// only when its roots change (a load, a new copy): the panels, stop markers and vehicles found
// then are kept, in scene order, and on each glance only they are looked at.
class RouteScreenReader {
 public:
  bool complete(const Runtime& runtime) { return first_shown(runtime, complete_) != nullptr; }
  bool failed(const Runtime& runtime) { return first_shown(runtime, failed_) != nullptr; }
  std::optional<NextStopMark> next_stop(Runtime& runtime);
  ObjectRef driven_vehicle(const Runtime& runtime);

 private:
  GameObject* first_shown(const Runtime& runtime, const std::vector<ObjectRef>& kept);
  void look_over(const Runtime& runtime);

  std::vector<ObjectRef> roots_;  // the roots the kept objects were found under
  std::vector<ObjectRef> complete_, failed_, markers_, vehicles_;
};

}  // namespace furrow::autopilot
