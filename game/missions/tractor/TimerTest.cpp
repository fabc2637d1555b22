#include "game/missions/tractor/TimerTest.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/data/field_codec.hpp"
#include "game/channel/Constant.hpp"
#include "game/shell/MainMenu.hpp"

namespace furrow::game {

bool TimerTest::forresumereward = false;

namespace {

// One fuel step: while the label shows `text`, `off` is hidden and `on` (if any) shown.
struct FuelStep {
  const char* text;
  ObjectRef TimerTest::*off;
  ObjectRef TimerTest::*on;
};

constexpr std::array<FuelStep, 8> every_mission_steps{{
    {"180", &TimerTest::f8, &TimerTest::f7},
    {"150", &TimerTest::f7, &TimerTest::f6},
    {"130", &TimerTest::f6, &TimerTest::f5},
    {"100", &TimerTest::f5, &TimerTest::f4},
    {"80", &TimerTest::f4, &TimerTest::f3},
    {"60", &TimerTest::f3, &TimerTest::f2},
    {"25", &TimerTest::f2, &TimerTest::f1},
    {"10", &TimerTest::f1, nullptr},
}};

// The shorter missions empty the gauge faster, on top of the steps above.
constexpr std::array<FuelStep, 7> short_mission_steps{{
    {"80", &TimerTest::f8, &TimerTest::f7},
    {"70", &TimerTest::f7, &TimerTest::f6},
    {"60", &TimerTest::f6, &TimerTest::f5},
    {"50", &TimerTest::f5, &TimerTest::f4},
    {"40", &TimerTest::f4, &TimerTest::f3},
    {"30", &TimerTest::f3, &TimerTest::f2},
    {"20", &TimerTest::f2, &TimerTest::f1},
}};

constexpr int first_short_mission = 6;

// The limit text of a mission, or null for a number that is no mission.
const char* limit_text(int mission) {
  if (mission >= 1 && mission < first_short_mission) return "180";
  if (mission >= first_short_mission && mission <= 15) return "120";
  return nullptr;
}

// The label's text as whole seconds; spaces around the number are allowed.
int whole_seconds(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  const auto last = text.find_last_not_of(" \t");
  int value = 0;
  if (first != std::string::npos) {
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    if (*begin == '+') ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error == std::errc() && stop == end) return value;
  }
  throw DataError("levelTime shows '" + text + "', not a whole number of seconds");
}

}  // namespace

void TimerTest::describe(ClassInfo<TimerTest>& c) {
  c.field("levelTime", &TimerTest::levelTime)
      .field("timer", &TimerTest::timer)
      .field("f1", &TimerTest::f1)
      .field("f2", &TimerTest::f2)
      .field("f3", &TimerTest::f3)
      .field("f4", &TimerTest::f4)
      .field("f5", &TimerTest::f5)
      .field("f6", &TimerTest::f6)
      .field("f7", &TimerTest::f7)
      .field("f8", &TimerTest::f8)
      .field("LevelFailPanel", &TimerTest::LevelFailPanel)
      .field("rewardedPanel", &TimerTest::rewardedPanel)
      .field("novideotext", &TimerTest::novideotext)
      .field("completePanel", &TimerTest::completePanel);
  c.operation("LevelsTimer", &TimerTest::LevelsTimer)
      .operation("AddOil", &TimerTest::AddOil)
      .operation("grantReward", &TimerTest::grantReward)
      .operation("crossBtn", &TimerTest::crossBtn)
      .operation("failed", &TimerTest::failed)
      .operation("errortext", &TimerTest::errortext)
      .operation("watchVideo", &TimerTest::watchVideo);
  c.static_value("forresumereward", &TimerTest::forresumereward);
}

void TimerTest::on_start() {
  LevelsTimer();
  forresumereward = false;
}

void TimerTest::on_frame() {
  if (mission_won()) return;
  if (runtime().time_scale() != 0) count_down();
  if (levelTime->text() == "00") {
    LevelsTimer();
    runtime().set_time_scale(0);
    LevelFailPanel->set_active(true);
  }
  step_fuel();
}

// A won mission can no longer be lost: some wins leave the time scale running, so the clock
// itself stops once the complete panel shows. A scene without the panel set never stops it.
bool TimerTest::mission_won() const {
  return completePanel.alive() && completePanel->active_in_hierarchy();
}

// The label never shows less than "00": a long frame that carries the clock past zero still
// ends the mission instead of letting it run on below zero.
void TimerTest::count_down() {
  timer -= static_cast<float>(runtime().time().delta);
  levelTime->set_text(shown_seconds(std::max(timer, 0.0f)));
}

std::string TimerTest::shown_seconds(float seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%02ld", std::lround(seconds));
  return text;
}

// Steps repeat on every frame their text is shown; repeating one changes nothing.
void TimerTest::step_fuel() {
  const std::string& text = levelTime->text();
  auto apply = [&](const FuelStep& step) {
    if (text != step.text) return;
    (this->*step.off)->set_active(false);
    if (step.on) (this->*step.on)->set_active(true);
  };
  for (const FuelStep& step : every_mission_steps) apply(step);
  if (MainMenu::levelNo >= first_short_mission) {
    for (const FuelStep& step : short_mission_steps) apply(step);
  }
}

void TimerTest::LevelsTimer() {
  if (const char* limit = limit_text(MainMenu::levelNo)) levelTime->set_text(limit);
  timer = static_cast<float>(whole_seconds(levelTime->text()));
}

// The refill runs when the video was watched; by then the mission may be gone, and then
// there is no clock left to refill.
void TimerTest::AddOil() {
  Constant& bridge = Constant::instance.get();
  if (!bridge.getReward()) return;
  bridge.openVideo([self = Ref<TimerTest>(*this)] {
    if (TimerTest* clock = self.try_get()) clock->refill();
  });
}

void TimerTest::refill() {
  timer = refill_seconds;
  levelTime->set_text("200");
  f8->set_active(true);
  for (ObjectRef TimerTest::*image :
       {&TimerTest::f7, &TimerTest::f6, &TimerTest::f5, &TimerTest::f4, &TimerTest::f3,
        &TimerTest::f2, &TimerTest::f1}) {
    (this->*image)->set_active(false);
  }
}

void TimerTest::grantReward() {
  rewardedPanel->set_active(false);
  f8->set_active(true);
  runtime().set_time_scale(1);
  LevelsTimer();
}

void TimerTest::crossBtn() {
  rewardedPanel->set_active(false);
  novideotext->set_active(true);
  failed();
}

void TimerTest::failed() {
  LevelFailPanel->set_active(true);
}

void TimerTest::errortext() {
  novideotext->set_active(true);
}

void TimerTest::watchVideo() {
  forresumereward = true;
}

}  // namespace furrow::game
