#pragma once

#include <array>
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

// The object at `path` ("/Canvas/GuideText": names from a root down), shown or not; missing
// when no object is there.
ObjectRef object_at(const Runtime& runtime, std::string_view path);

// The shown pieces of the set that the thing standing at `point` belongs to (the markers of a
// field, the crop): the active objects beside it under the same parent, itself among them.
// Empty when nothing with a collider stands there.
std::vector<ObjectRef> shown_set_at(const Runtime& runtime, glm::vec2 point);

// What the tractor scene shows a player about the mission in hand, read from the screen: the
// result panels, the step's text, the beacon over the step's target and the mission's clock.
struct TractorScreen {
  bool complete = false;
  bool failed = false;
  bool paused = false;
  std::string guide_text;           // the step's text; empty when none is shown
  std::optional<glm::vec2> target;  // where the beacon stands (x, z), when it is shown
  std::optional<double> clock;      // seconds left on the mission's clock, when it shows them

  static TractorScreen read(const Runtime& runtime);
};

// Reads the tractor screen frame after frame: the objects it looks at are found once and kept
// while they live, since finding one by its path walks roots that grow with every soil piece.
class TractorScreenReader {
 public:
  TractorScreen read(const Runtime& runtime);

 private:
  // The shown object at the place numbered `place`, or nullptr.
  GameObject* shown_at(const Runtime& runtime, std::size_t place);

  std::array<ObjectRef, 6> objects_;  // by place, as found when last looked up
};

}  // namespace furrow::autopilot
