#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace furrow {
class Runtime;
class Selectable;
}  // namespace furrow

namespace furrow::autopilot {

// What a player does with the screen: finds the canvas controls that are shown and usable, taps
// them where they are drawn, presses the back key, and lets the game run in frames of 1/60 s.
class ScreenPlayer {
 public:
  static constexpr double frame_seconds = 1.0 / 60;

  explicit ScreenPlayer(Runtime& runtime) : runtime_(runtime) {}

  // The shown, usable control whose object is named `name`, or null.
  Selectable* find(std::string_view name) const;
  // Taps the middle of the control's rectangle, then plays a frame; false when it is not shown
  // or something else is drawn over it there.
  bool tap(std::string_view name);
  // Puts a finger down on the control where it is drawn and keeps it there until `let_go`;
  // false when it is not shown or something else is drawn over it there.
  bool hold(std::string_view name);
  void let_go();
  void press_back();
  void play(double seconds);
  // Plays until `done` answers true, at most `seconds`; whether it did.
  bool play_until(const std::function<bool()>& done, double seconds);
  // Called after each frame played (a window shows it); none by default.
  void set_after_frame(std::function<void()> after_frame) { after_frame_ = std::move(after_frame); }

 private:
  static constexpr int holding_finger = 7;  // apart from the fingers taps use

  // The middle of the shown control named `name` when a tap there reaches it.
  std::optional<glm::vec2> reachable(std::string_view name) const;

  void frame();

  Runtime& runtime_;
  std::optional<glm::vec2> held_at_;
  std::function<void()> after_frame_;
};

}  // namespace furrow::autopilot
