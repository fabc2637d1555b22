/*
 * Queues key, pointer and control events as they arrive and delivers them in that order when
 * on_input runs. Key names are brought to one spelling on the way in and in every query, so both
 * sides match. The keys that went down or up and the taps last until the next on_input, while held
 * keys and the control under each finger last until their release. Pointer and control events meet
 * in lift, which ends a press and decides on the click.
 */
#include "engine/ui/input.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/runtime.hpp"
#include "engine/ui/canvas.hpp"

namespace furrow {

namespace {

// The spellings that key_name returns and the key sets store. Single letters and digits are not
// listed, as key_name handles them first.
constexpr std::array named_keys = {
    "Escape", "Space",      "Return",      "Tab",       "Backspace",  "Delete",   "Insert",
    "Home",   "End",        "PageUp",      "PageDown",  "Up",         "Down",     "Left",
    "Right",  "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt",
    "F1",     "F2",         "F3",          "F4",        "F5",         "F6",       "F7",
    "F8",     "F9",         "F10",         "F11",       "F12"};

struct Alias {
  const char* name;
  const char* key;
};
constexpr std::array aliases = {Alias{"Back", "Escape"}, Alias{"AC Back", "Escape"},
                                Alias{"Esc", "Escape"}, Alias{"Enter", "Return"}};

bool same_letters(std::string_view a, std::string_view b) {
  // Comparing with both ends given makes texts of different lengths unequal. The casts are needed
  // because tolower is undefined for negative char values.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

// Case does not matter: "a" gives "A", "left shift" gives "Left Shift", and "esc" gives "Escape"
// through its alias. Unknown names throw, in queries as well as in presses.
std::string key_name(std::string_view name) {
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
  }
  for (const char* key : named_keys) {
    if (same_letters(key, name)) return key;
  }
  for (const auto& alias : aliases) {
    if (same_letters(alias.name, name)) return alias.key;
  }
  throw std::invalid_argument("unknown key '" + std::string(name) + "'");
}

void Input::press_key(std::string_view name) {
  queue_.push_back(KeyEvent{key_name(name), true});
}

void Input::release_key(std::string_view name) {
  queue_.push_back(KeyEvent{key_name(name), false});
}

bool Input::key_down_this_frame(std::string_view name) const {
  return went_down_.contains(key_name(name));
}

bool Input::key_up_this_frame(std::string_view name) const {
  return went_up_.contains(key_name(name));
}

bool Input::key_held(std::string_view name) const {
  return held_.contains(key_name(name));
}

void Input::pointer_down(int finger, glm::vec2 at) {
  queue_.push_back(PointerEvent{finger, at, true});
}

void Input::pointer_up(int finger, glm::vec2 at) {
  queue_.push_back(PointerEvent{finger, at, false});
}

void Input::cancel_pointer(int finger) {
  // The position stays empty because a cancelled event is neither recorded as a tap nor
  // hit-tested.
  queue_.push_back(PointerEvent{finger, {}, false, true});
}

bool Input::is_pressed(const Selectable& control) const {
  return std::any_of(pressed_.begin(), pressed_.end(),
                     [&](const auto& finger) { return finger.second.try_get() == &control; });
}

// Both events are queued together, so a single on_input delivers the down and then the up.
void Input::tap(glm::vec2 at) {
  pointer_down(tap_finger, at);
  pointer_up(tap_finger, at);
}

void Input::click(Selectable& control) {
  queue_control(control, ControlAction::click);
}

void Input::press(Selectable& control) {
  queue_control(control, ControlAction::press);
}

void Input::release(Selectable& control) {
  queue_control(control, ControlAction::release);
}

void Input::queue_control(Selectable& control, ControlAction action) {
  // A release asks only for an active object, so a control that was disabled or made
  // non-interactable while held can still be let go.
  if (action == ControlAction::release) {
    if (!control.owner().active_in_hierarchy()) {
      throw InputRefused(control.owner().path() + " is inactive");
    }
  } else if (auto why = control.refusal()) {
    throw InputRefused(*why);
  }
  // Held as a Ref, since the control may be gone by the time the event is delivered.
  queue_.push_back(ControlEvent{Ref<Selectable>(control), action});
}

void Input::on_input() {
  went_down_.clear();
  went_up_.clear();
  taps_.clear();
  // Taken out before delivery, so input queued by a control's own actions waits for the next
  // on_input and does not disturb this loop.
  auto events = std::move(queue_);
  queue_.clear();
  for (const auto& event : events) {
    std::visit([this](const auto& e) { deliver(e); }, event);
  }
}

void Input::deliver(const KeyEvent& event) {
  if (event.down) {
    // A repeated down for a held key is not a new press. A key pressed and released within one
    // frame shows up in both sets and ends up not held.
    if (held_.insert(event.key).second) went_down_.insert(event.key);
  } else if (held_.erase(event.key) > 0) {
    went_up_.insert(event.key);
  }
}

void Input::deliver(const PointerEvent& event) {
  if (event.down) {
    Selectable* control = hit_test(runtime_, event.at);
    // Recorded before the control's actions run, so is_pressed is already true for them. A touch
    // that misses is stored as an empty Ref, replacing whatever this finger pressed before.
    pressed_[event.finger] = control ? Ref<Selectable>(*control) : Ref<Selectable>();
    if (control) control->pointer_down();
    return;
  }
  // Recorded wherever the finger lifts, even on a control or with no known press, so the GUI pass
  // sees these taps too.
  if (!event.cancelled) taps_.push_back(event.at);
  auto pressed = pressed_.find(event.finger);
  if (pressed == pressed_.end()) return;
  Selectable* control = pressed->second.try_get();
  // Erased before lift, so this finger no longer counts as pressing while the release actions run.
  pressed_.erase(pressed);
  // A click needs the finger to lift over the control it went down on; sliding off gives the
  // release without the click.
  if (control) lift(*control, !event.cancelled && hit_test(runtime_, event.at) == control);
}

void Input::deliver(const ControlEvent& event) {
  Selectable* control = event.control.try_get();
  if (!control) return;
  if (event.action == ControlAction::release) {
    lift(*control, false);
    return;
  }
  // Checked again because earlier events may have changed the control since it was queued. The
  // caller has moved on by now, so the reason is logged, not thrown.
  if (auto why = control->refusal()) {
    runtime_.log().info("input on a control skipped: " + *why);
    return;
  }
  control->pointer_down();
  if (event.action == ControlAction::click) lift(*control, true);
}

void Input::lift(Selectable& control, bool on_control) {
  // A press may have deactivated the object, in which case neither the release nor the click runs.
  if (!control.owner().active_in_hierarchy()) return;
  control.pointer_up();
  // Its own lists may have made the control unusable since it went down.
  if (on_control && !control.refusal()) control.click();
}

}  // namespace furrow
