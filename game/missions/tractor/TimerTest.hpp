#pragma once

#include <string>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/canvas.hpp"

namespace furrow::game {

// The mission clock: counts the time limit down on a label, steps the eight-image fuel gauge,
// fails the mission when the label shows "00", and serves the refill and continue buttons.
class TimerTest : public Behaviour {
  FURROW_COMPONENT(TimerTest)
 public:
  static constexpr float refill_seconds = 200;

  static bool forresumereward;  // set by watchVideo; read by nothing

  Ref<Label> levelTime;  // the remaining seconds; its text is what the gauge and fail test read
  float timer = 0;       // remaining seconds
  ObjectRef f1, f2, f3, f4, f5, f6, f7, f8;  // fuel gauge images, f8 full
  ObjectRef LevelFailPanel;
  ObjectRef rewardedPanel;
  ObjectRef novideotext;
  ObjectRef completePanel;  // the mission's complete panel; while it shows, the clock stands

  static void describe(ClassInfo<TimerTest>& c);
  void on_start() override;
  void on_frame() override;

  void LevelsTimer();
  void AddOil();
  void grantReward();
  void crossBtn();
  void failed();
  void errortext();
  void watchVideo();

  // Seconds as the label shows them: rounded half away from zero, at least two digits.
  static std::string shown_seconds(float seconds);

 private:
  bool mission_won() const;
  void count_down();
  void step_fuel();
  void refill();
};

}  // namespace furrow::game
