/*
 * Turns the scene's objects into a plain record of what a player could see: panels, step text,
 * beacon and clock. The reader finds its objects by path and keeps the references between reads,
 * checking afresh each time whether they are active. The static read uses a new reader, so it
 * walks the paths again on each call. A separate search starts from a point on the ground instead,
 * and gathers the active siblings of what stands there.
 */
#include "app/autopilot/tractor_screen.hpp"

#include <charconv>

#include "engine/core/runtime.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/ui/canvas.hpp"

namespace furrow::autopilot {

namespace {

// The places the reader looks at, named from a root down.
constexpr std::array<std::string_view, 6> places = {
    "/Canvas/LevelComplete", "/Canvas/LevelFailed", "/Canvas/PausePanel",
    "/Canvas/GuideText",     "/Guidance/Beacon",    "/Canvas/Fuel/LevelTime"};
// These index both the paths above and the reader's kept objects, so their order must match that
// of the paths.
enum Place : std::size_t {
  complete_panel,
  fail_panel,
  pause_panel,
  guide_text,
  beacon,
  clock_label
};

ObjectRef child_named(const std::vector<ObjectRef>& children, std::string_view name) {
  for (ObjectRef child : children) {
    if (const GameObject* object = child.try_get(); object && object->name() == name) return child;
  }
  return {};
}

// The text of a shown label; empty when none is drawn there.
std::string shown_text(const GameObject* object) {
  const Label* label = object ? object->get<Label>() : nullptr;
  // A label that exists but isn't drawn reads as empty, the same as no label.
  return label && label->drawn() ? label->text() : std::string();
}

std::optional<double> seconds_in(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "75" gives 75, while "1:15" stops at the colon and gives
  // nothing, as does an empty text.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

ObjectRef object_at(const Runtime& runtime, std::string_view path) {
  if (path.starts_with('/')) path.remove_prefix(1);
  const std::vector<ObjectRef>* level = &runtime.roots();
  ObjectRef found;
  // For "/Canvas/GuideText" the first round looks for Canvas among the roots, the second for
  // GuideText among its children. A missing name ends the walk at once, and an empty path gives an
  // empty reference.
  while (!path.empty()) {
    const std::size_t cut = path.find('/');
    found = child_named(*level, path.substr(0, cut));
    if (!found) return {};
    level = &found->children();
    path = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
  }
  return found;
}

std::vector<ObjectRef> shown_set_at(const Runtime& runtime, glm::vec2 point) {
  constexpr float same_place = 0.05f;  // metres
  ObjectRef found;
  runtime.for_each_object([&](GameObject& object) {
    // The first active object with a collider at the point wins; the beacon's place is matched in
    // x and z only, so height doesn't matter.
    if (found || !object.active_in_hierarchy() || !object.get<Collider>()) return;
    const glm::vec3 at = object.position();
    if (glm::distance(glm::vec2(at.x, at.z), point) < same_place) found = object.ref();
  });
  const GameObject* parent = found ? found->parent().try_get() : nullptr;
  // A root object has no parent to share, so it forms a set of its own.
  if (!parent) return found ? std::vector<ObjectRef>{found} : std::vector<ObjectRef>{};
  std::vector<ObjectRef> set;
  for (ObjectRef piece : parent->children()) {
    if (piece->active_in_hierarchy()) set.push_back(piece);
  }
  return set;
}

TractorScreen TractorScreen::read(const Runtime& runtime) {
  return TractorScreenReader().read(runtime);
}

GameObject* TractorScreenReader::shown_at(const Runtime& runtime, std::size_t place) {
  ObjectRef& kept = objects_.at(place);
  // Looks the path up again only when the kept object is gone; one that is merely hidden stays
  // kept. A place not found is searched for on each read until it appears.
  if (!kept.alive()) kept = object_at(runtime, places.at(place));
  GameObject* object = kept.try_get();
  return object && object->active_in_hierarchy() ? object : nullptr;
}

TractorScreen TractorScreenReader::read(const Runtime& runtime) {
  TractorScreen screen;
  screen.complete = shown_at(runtime, complete_panel) != nullptr;
  screen.failed = shown_at(runtime, fail_panel) != nullptr;
  screen.paused = shown_at(runtime, pause_panel) != nullptr;
  screen.guide_text = shown_text(shown_at(runtime, guide_text));
  if (const GameObject* mark = shown_at(runtime, beacon)) {
    const glm::vec3 at = mark->position();
    screen.target = glm::vec2(at.x, at.z);
  }
  screen.clock = seconds_in(shown_text(shown_at(runtime, clock_label)));
  return screen;
}

}  // namespace furrow::autopilot
