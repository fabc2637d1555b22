/*
 * Counts a shared number of seconds down to zero, splits it into minutes and seconds each frame,
 * and draws the result in the GUI pass. The remaining time is static, so instances running
 * together would all subtract from the same clock.
 */
#include "game/missions/tractor/timerClass.hpp"

#include <algorithm>
#include <cstdio>

namespace furrow::game {

float timerClass::myTimer = 0;

namespace {

constexpr Rect frame_rect{0.03f, 0.25f, 0.125f, 0.08f};
constexpr Rect text_rect{0.0615f, 0.27f, 0.2f, 0.4f};

// Two digits are a minimum: 5 gives "05", but 100 gives "100".
std::string two_digits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace

void timerClass::describe(ClassInfo<timerClass>& c) {
  c.field("timer", &timerClass::timer)
      .field("minutes", &timerClass::minutes)
      .field("seconds", &timerClass::seconds)
      .field("textTime", &timerClass::textTime)
      .field("isInMyTimer", &timerClass::isInMyTimer)
      .field("isGameOver", &timerClass::isGameOver)
      .field("isFail", &timerClass::isFail)
      .field("timerframe", &timerClass::timerframe)
      .field("guiskin", &timerClass::guiskin);
  c.static_value("myTimer", &timerClass::myTimer);
}

void timerClass::on_start() {
  minutes = 0;
  seconds = 0;
  isFail = false;
  myTimer = timer;
}

// The clock stops at zero: counting on below it would draw negative minutes and seconds.
void timerClass::on_frame() {
  myTimer = std::max(myTimer - static_cast<float>(runtime().time().delta), 0.0f);
  isInMyTimer = true;
  // The fraction is dropped, so 95.7 becomes 95 and shows as 01:35, and the last part-second
  // already shows 00:00.
  const int whole = static_cast<int>(myTimer);
  minutes = whole / 60;
  seconds = whole % 60;
  // isFail acts as a latch, so the end is flagged once and not again on later frames at zero.
  if (myTimer <= 0 && !isFail) {
    isGameOver = true;
    isFail = true;
  }
}

void timerClass::on_gui() {
  Gui& gui = runtime().system<Gui>();
  gui.texture(frame_rect, timerframe);
  textTime = two_digits(minutes) + ":" + two_digits(seconds);
  if (!isInMyTimer) return;
  if (!guiskin) throw MissingReference("timerClass has no guiskin");
  gui.label(text_rect, textTime, guiskin->style(text_style));
}

}  // namespace furrow::game
