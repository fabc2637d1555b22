/*
 * Finds controls by object name and turns taps, holds and the back key into input for the game. A
 * pointer goes down only where a hit test gives back the very control asked for. Game time passes
 * in frame alone: a tap and the back key play one themselves, while hold and let_go play none and
 * leave that to the caller.
 */
#include "app/autopilot/screen_player.hpp"

#include <cmath>

#include "engine/core/runtime.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input.hpp"

namespace furrow::autopilot {

Selectable* ScreenPlayer::find(std::string_view name) const {
  Selectable* found = nullptr;
  runtime_.for_each_object([&](GameObject& object) {
    if (found || object.name() != name || !object.active_in_hierarchy()) return;
    // A control that refuses is passed over, so a later usable one of the same name can still be
    // found.
    if (auto* control = object.get<Selectable>(); control && !control->refusal()) found = control;
  });
  return found;
}

std::optional<glm::vec2> ScreenPlayer::reachable(std::string_view name) const {
  Selectable* control = find(name);
  const auto* place = control ? control->owner().get<RectTransform>() : nullptr;
  if (!place) return std::nullopt;
  const Rect r = place->screen_rect();
  const glm::vec2 middle{r.x + r.width / 2, r.y + r.height / 2};
  if (hit_test(runtime_, middle) != control) return std::nullopt;  // something is drawn over it
  return middle;
}

bool ScreenPlayer::tap(std::string_view name) {
  const std::optional<glm::vec2> at = reachable(name);
  if (!at) return false;
  runtime_.system<Input>().tap(*at);
  play(frame_seconds);
  return true;
}

bool ScreenPlayer::hold(std::string_view name) {
  // One finger does all the holding, so an earlier hold is released even when the new control
  // can't be reached.
  let_go();
  held_at_ = reachable(name);
  if (held_at_) runtime_.system<Input>().pointer_down(holding_finger, *held_at_);
  return held_at_.has_value();
}

void ScreenPlayer::let_go() {
  // Lifts where the finger went down, even if the control has since moved or gone.
  if (held_at_) runtime_.system<Input>().pointer_up(holding_finger, *held_at_);
  held_at_.reset();
}

void ScreenPlayer::press_back() {
  runtime_.system<Input>().press_key("Escape");
  play(frame_seconds);
  runtime_.system<Input>().release_key("Escape");
}

void ScreenPlayer::play(double seconds) {
  // Rounds to whole frames, at least one: 0.1 s plays 6, and 0 s still plays 1.
  const auto frames = std::max(1L, std::lround(seconds / frame_seconds));
  for (long i = 0; i < frames; ++i) frame();
}

void ScreenPlayer::frame() {
  runtime_.frame(frame_seconds);
  if (after_frame_) after_frame_();
}

bool ScreenPlayer::play_until(const std::function<bool()>& done, double seconds) {
  for (double played = 0; played < seconds; played += frame_seconds) {
    if (done()) return true;
    frame();
  }
  // Asks once more, so that what the last frame brought about still counts.
  return done();
}

}  // namespace furrow::autopilot
