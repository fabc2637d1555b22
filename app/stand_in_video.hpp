#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/layout.hpp"

namespace furrow {

// The phone-like desktop run's rewarded video: a full-screen countdown with a close button.
// Played to the end, it runs its `watched` action once; closed early, it runs nothing.
class StandInVideo {
 public:
  static constexpr double length_seconds = 5;
  // The close button, in screen fractions (top right, as video players put it).
  static constexpr Rect close_button{0.86f, 0.04f, 0.1f, 0.1f};

  // Starts a video; one already playing is closed early first.
  void start(std::function<void()> watched);
  bool playing() const { return static_cast<bool>(watched_); }
  // Plays on by `seconds` of real time; the end runs the action and closes the video.
  void advance(double seconds);
  // A tap at screen fractions `at`: on the close button it closes the video early.
  void tap(glm::vec2 at);
  // The back key closes it early, as on a phone.
  void back() { close(); }
  // Whole seconds left, as the countdown shows them.
  int countdown() const;
  // The caption drawn over the countdown.
  std::string caption() const;

 private:
  void close() { watched_ = nullptr; }

  std::function<void()> watched_;
  double left_ = 0;
};

}  // namespace furrow
