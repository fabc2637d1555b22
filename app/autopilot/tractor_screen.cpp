#include "app/autopilot/tractor_screen.hpp"

#include <charconv>

#include "engine/core/runtime.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/ui/canvas.hpp"

namespace furrow::autopilot {

namespace {

constexpr std::string_view complete_panel_path = "/Canvas/LevelComplete";
constexpr std::string_view fail_panel_path = "/Canvas/LevelFailed";
constexpr std::string_view pause_panel_path = "/Canvas/PausePanel";
constexpr std::string_view guide_text_path = "/Canvas/GuideText";
constexpr std::string_view beacon_path = "/Guidance/Beacon";
constexpr std::string_view clock_path = "/Canvas/Fuel/LevelTime";

ObjectRef child_named(const std::vector<ObjectRef>& children, std::string_view name) {
  for (ObjectRef child : children) {
    if (const GameObject* object = child.try_get(); object && object->name() == name) return child;
  }
  return {};
}

GameObject* shown(const Runtime& runtime, std::string_view path) {
  GameObject* object = object_at(runtime, path).try_get();
  return object && object->active_in_hierarchy() ? object : nullptr;
}

// The text of a shown label at `path`; empty when none is drawn there.
std::string shown_text(const Runtime& runtime, std::string_view path) {
  const GameObject* object = shown(runtime, path);
  const Label* label = object ? object->get<Label>() : nullptr;
  return label && label->drawn() ? label->text() : std::string();
}

std::optional<double> seconds_in(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

ObjectRef object_at(const Runtime& runtime, std::string_view path) {
  if (path.starts_with('/')) path.remove_prefix(1);
  const std::vector<ObjectRef>* level = &runtime.roots();
  ObjectRef found;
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
    if (found || !object.active_in_hierarchy() || !object.get<Collider>()) return;
    const glm::vec3 at = object.position();
    if (glm::distance(glm::vec2(at.x, at.z), point) < same_place) found = object.ref();
  });
  const GameObject* parent = found ? found->parent().try_get() : nullptr;
  if (!parent) return found ? std::vector<ObjectRef>{found} : std::vector<ObjectRef>{};
  std::vector<ObjectRef> set;
  for (ObjectRef piece : parent->children()) {
    if (piece->active_in_hierarchy()) set.push_back(piece);
  }
  return set;
}

TractorScreen TractorScreen::read(const Runtime& runtime) {
  TractorScreen screen;
  screen.complete = shown(runtime, complete_panel_path) != nullptr;
  screen.failed = shown(runtime, fail_panel_path) != nullptr;
  screen.paused = shown(runtime, pause_panel_path) != nullptr;
  screen.guide_text = shown_text(runtime, guide_text_path);
  if (const GameObject* mark = shown(runtime, beacon_path)) {
    const glm::vec3 at = mark->position();
    screen.target = glm::vec2(at.x, at.z);
  }
  screen.clock = seconds_in(shown_text(runtime, clock_path));
  return screen;
}

}  // namespace furrow::autopilot
