/*
 * Reads what a passenger route shows by looking for active objects with known names or components.
 * The free functions walk the whole scene on each call, while `RouteScreenReader` keeps the
 * candidates from one walk and tests only whether they are active now. Both ways of finding the
 * next stop end in `mark_of`, which turns a marker's drawn parts into one point on the ground.
 * When nothing suitable is shown, the answer is an empty value, not an error.
 */
#include "app/autopilot/passenger_screen.hpp"

#include <cctype>

#include "engine/core/runtime.hpp"
#include "engine/physics/vehicle.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/canvas.hpp"

namespace furrow::autopilot {

namespace {

// The number in a name made of `prefix`, digits and `suffix` ("Stop3Marker"), or 0.
int numbered(std::string_view name, std::string_view prefix, std::string_view suffix) {
  // At least one character must remain between prefix and suffix, which also keeps the length
  // passed to `substr` from wrapping round. "StopMarker" therefore gives 0, and "Stop12Marker"
  // gives 1, then 1 * 10 + 2 = 12.
  if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
      !name.ends_with(suffix))
    return 0;
  const std::string_view digits =
      name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  int number = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    number = number * 10 + (c - '0');
  }
  return number;
}

GameObject* first_shown(const Runtime& runtime, const std::function<bool(GameObject&)>& fits) {
  GameObject* found = nullptr;
  runtime.for_each_object([&](GameObject& object) {
    // The walk carries on after a match, so the `!found` test is what keeps the first object in
    // scene order.
    if (!found && object.active_in_hierarchy() && fits(object)) found = &object;
  });
  return found;
}

// Adds the ground points of `object` and the shown parts under it that are drawn outside
// `hidden_layer`.
void add_drawn(const GameObject& object, int hidden_layer, glm::vec2& sum, int& count) {
  const auto* renderer = object.get<MeshRenderer>();
  if (renderer && renderer->enabled() && object.layer() != hidden_layer) {
    sum += glm::vec2(object.position().x, object.position().z);
    ++count;
  }
  for (ObjectRef child : object.children()) {
    const GameObject* part = child.try_get();
    if (part && part->active_in_hierarchy()) add_drawn(*part, hidden_layer, sum, count);
  }
}

int radar_layer(Runtime& runtime) {
  try {
    return runtime.layers().index("Radar");
  } catch (const std::exception&) {
    return -1;  // a game without a radar hides nothing
  }
}

bool is_stop_marker(const GameObject& object) {
  return numbered(object.name(), "Stop", "Marker") > 0;
}

// Where a shown marker guides to, or nothing when none of it is drawn.
std::optional<NextStopMark> mark_of(Runtime& runtime, GameObject* marker) {
  if (!marker) return std::nullopt;
  glm::vec2 sum{0};
  int count = 0;
  add_drawn(*marker, radar_layer(runtime), sum, count);
  if (count == 0) return std::nullopt;  // a marker with nothing drawn guides no one
  // The plain average of the drawn parts' positions: parts at (10, 4) and (14, 8) put the mark at
  // (12, 6).
  return NextStopMark{numbered(marker->name(), "Stop", "Marker"), sum / static_cast<float>(count)};
}

}  // namespace

std::optional<NextStopMark> shown_next_stop(Runtime& runtime) {
  return mark_of(runtime, first_shown(runtime, is_stop_marker));
}

std::string shown_objective_count(const Runtime& runtime) {
  GameObject* line =
      first_shown(runtime, [](GameObject& o) { return numbered(o.name(), "Objective", "") > 0; });
  if (!line) return "";
  for (ObjectRef child : line->children()) {
    const GameObject* part = child.try_get();
    if (part && part->name() == "Count") {
      if (const auto* label = part->get<Label>()) return label->text();
    }
  }
  return "";
}

bool shown(const Runtime& runtime, std::string_view name) {
  return first_shown(runtime, [&](GameObject& o) { return o.name() == name; }) != nullptr;
}

std::string shown_text(const Runtime& runtime, std::string_view parent, std::string_view name) {
  GameObject* holder = first_shown(runtime, [&](GameObject& o) { return o.name() == parent; });
  if (!holder) return "";
  // Only direct children are searched. A child of the right name that carries no label is passed
  // over, and the search goes on.
  for (ObjectRef child : holder->children()) {
    const GameObject* part = child.try_get();
    if (!part || part->name() != name || !part->active_in_hierarchy()) continue;
    if (const auto* label = part->get<Label>()) return label->text();
  }
  return "";
}

std::vector<std::string> usable_controls_named(const Runtime& runtime, std::string_view word) {
  const auto lower = [](std::string_view text) {
    std::string low(text);
    // The cast to unsigned char is needed because `std::tolower` is undefined for negative values,
    // which bytes outside ASCII can be where char is signed.
    for (char& c : low) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return low;
  };
  const std::string wanted = lower(word);
  std::vector<std::string> names;
  runtime.for_each_object([&](GameObject& object) {
    if (!object.active_in_hierarchy() || lower(object.name()).find(wanted) == std::string::npos)
      return;
    // A control counts as usable when it gives no refusal. Names come in scene order and can
    // repeat when several objects share one.
    if (auto* control = object.get<Selectable>(); control && !control->refusal())
      names.push_back(object.name());
  });
  return names;
}

ObjectRef driven_vehicle(const Runtime& runtime) {
  GameObject* vehicle =
      first_shown(runtime, [](GameObject& o) { return o.get<Vehicle>() != nullptr; });
  return vehicle ? vehicle->ref() : ObjectRef{};
}

// Objects are kept whether or not they are active, since a panel hidden now may be shown later
// without any change of roots. The lists are emptied first so that nothing from the earlier scene
// stays in them. An object added or renamed under an existing root is noticed only after the list
// of roots changes.
void RouteScreenReader::look_over(const Runtime& runtime) {
  if (roots_ == runtime.roots()) return;
  roots_ = runtime.roots();
  complete_.clear();
  failed_.clear();
  markers_.clear();
  vehicles_.clear();
  runtime.for_each_object([&](GameObject& object) {
    if (object.name() == "LevelComplete") complete_.push_back(object.ref());
    if (object.name() == "LevelFailed") failed_.push_back(object.ref());
    if (is_stop_marker(object)) markers_.push_back(object.ref());
    if (object.get<Vehicle>()) vehicles_.push_back(object.ref());
  });
}

// `kept` must be one of this reader's own lists: it is passed by reference so that the loop sees
// what `look_over` has just refilled. Objects destroyed since the walk resolve to null and are
// skipped.
GameObject* RouteScreenReader::first_shown(const Runtime& runtime,
                                           const std::vector<ObjectRef>& kept) {
  look_over(runtime);
  for (ObjectRef ref : kept) {
    GameObject* object = ref.try_get();
    if (object && object->active_in_hierarchy()) return object;
  }
  return nullptr;
}

std::optional<NextStopMark> RouteScreenReader::next_stop(Runtime& runtime) {
  // The first active marker settles the answer: if it has nothing drawn, no later marker is tried.
  return mark_of(runtime, first_shown(runtime, markers_));
}

ObjectRef RouteScreenReader::driven_vehicle(const Runtime& runtime) {
  GameObject* vehicle = first_shown(runtime, vehicles_);
  return vehicle ? vehicle->ref() : ObjectRef{};
}

}  // namespace furrow::autopilot
