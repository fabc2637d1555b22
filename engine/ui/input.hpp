#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/handle.hpp"
#include "engine/core/system.hpp"

namespace furrow {

class Runtime;
class Selectable;

// A click, press or release asked for on a control the player could not touch now.
class InputRefused : public std::runtime_error {
 public:
  explicit InputRefused(const std::string& what) : std::runtime_error(what) {}
};

// The canonical name of a key, letter case ignored: letters "A"…"Z", digits "0"…"9", "Escape"
// (the back key; "Back" and "AC Back" are taken for it), "Space", "Return" ("Enter"), "Tab",
// "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown", "Up", "Down", "Left",
// "Right", "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt",
// "F1"…"F12". Throws std::invalid_argument for any other name.
std::string key_name(std::string_view name);

// Keys, touches and canvas controls. Everything asked for between frames (or during one) is
// queued and delivered, in the order asked, at the next frame's input step; canvas controls run
// their click lists there.
class Input : public System {
 public:
  explicit Input(Runtime& runtime) : runtime_(runtime) {}

  // Keys
  void press_key(std::string_view name);
  void release_key(std::string_view name);
  // True only during the frame whose input step delivered the key going down.
  bool key_down_this_frame(std::string_view name) const;
  bool key_up_this_frame(std::string_view name) const;
  bool key_held(std::string_view name) const;

  // Touches, at screen fractions (0…1, origin top left). A finger going down on a canvas control
  // runs its pointer-down list; going up runs the pointer-up list of the control it went down on,
  // then that control's click when the finger is still on it. Each finger lifted is a tap of its
  // frame for the immediate GUI pass.
  void pointer_down(int finger, glm::vec2 at);
  void pointer_up(int finger, glm::vec2 at);
  // The finger is taken away without a lift (the game lost focus): the control it went down on
  // runs its pointer-up list, with no click and no tap.
  void cancel_pointer(int finger);
  // Whether a finger that went down on `control` is still down (for drawing it pressed).
  bool is_pressed(const Selectable& control) const;
  // A finger down and up again at the same place within one frame.
  void tap(glm::vec2 at);
  // The points tapped in this frame.
  const std::vector<glm::vec2>& taps() const { return taps_; }

  // Controls by handle, as the scenario runner drives them. Each throws InputRefused when the
  // control's object is inactive in the hierarchy or the control is disabled or not interactable
  // (release only when inactive). A click is a press and release: pointer-down list, pointer-up
  // list, then the click (a button's click list, a toggle's flip).
  void click(Selectable& control);
  void press(Selectable& control);
  void release(Selectable& control);

  void on_input() override;

 private:
  struct KeyEvent {
    std::string key;
    bool down;
  };
  struct PointerEvent {
    int finger;
    glm::vec2 at;
    bool down;
    bool cancelled = false;
  };
  enum class ControlAction { click, press, release };
  struct ControlEvent {
    Ref<Selectable> control;
    ControlAction action;
  };
  using Event = std::variant<KeyEvent, PointerEvent, ControlEvent>;

  void deliver(const KeyEvent& event);
  void deliver(const PointerEvent& event);
  void deliver(const ControlEvent& event);
  void queue_control(Selectable& control, ControlAction action);
  // The finger leaves `control`: its pointer-up list, then a click when it left on the control.
  void lift(Selectable& control, bool on_control);

  static constexpr int tap_finger = -1;  // real fingers are numbered from 0

  Runtime& runtime_;
  std::vector<Event> queue_;
  std::set<std::string, std::less<>> held_;
  std::set<std::string, std::less<>> went_down_;
  std::set<std::string, std::less<>> went_up_;
  std::vector<glm::vec2> taps_;
  std::map<int, Ref<Selectable>> pressed_;  // by finger: the control it went down on
};

}  // namespace furrow
