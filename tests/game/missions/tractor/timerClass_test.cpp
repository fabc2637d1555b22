/*
 * Checks a countdown clock: how it splits the remaining time into minutes and seconds, what it
 * draws, and what it does at zero. The fixture builds a skin and opens a clock with a chosen
 * number of seconds; the tests then step frames and inspect the last drawing pass. A frame takes
 * 1/60 s off the time before the text is made, which explains why the expected values sit just
 * below the starting ones. The remaining time is static, so it is read through the class.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/assets.hpp"
#include "engine/ui/gui.hpp"
#include "game/game_fixture.hpp"
#include "game/missions/tractor/timerClass.hpp"

namespace furrow::game {
namespace {

// A countdown with a frame picture and a skin whose seventh own style draws its text.
class TimerClassTest : public TestAssetsFixture {
 protected:
  TimerClassTest() {
    auto made = std::make_shared<GuiSkin>();
    // The bound is inclusive because text_style is itself an index: the list must reach style6 for
    // the label to find its style.
    for (int i = 0; i <= timerClass::text_style; ++i) {
      GuiStyle style;
      style.name = "style" + std::to_string(i);
      made->styles.push_back(style);
    }
    skin = made;
  }

  // No frame is stepped here, so a test can look at the clock before its first step.
  Ref<timerClass> open(float seconds, bool with_skin = true) {
    ObjectRef holder = rt->create_object("Clock");
    holder->set_active(false);
    timerClass& clock = rt->add_component<timerClass>(*holder);
    clock.timer = seconds;
    clock.timerframe = rt->assets().texture("ui_panel");
    if (with_skin) clock.guiskin = skin;
    holder->set_active(true);
    return Ref<timerClass>(clock);
  }

  const std::vector<GuiItem>& drawn() const { return rt->system<Gui>().last_pass(); }

  SkinRef skin;
};

void expect_rect(const Rect& rect, float x, float y, float width, float height) {
  EXPECT_FLOAT_EQ(rect.x, x);
  EXPECT_FLOAT_EQ(rect.y, y);
  EXPECT_FLOAT_EQ(rect.width, width);
  EXPECT_FLOAT_EQ(rect.height, height);
}

TEST_F(TimerClassTest, DrawsTheFrameAndMinutesAndSecondsInItsStyle) {
  Ref<timerClass> clock = open(75);
  frames(1);
  ASSERT_EQ(drawn().size(), 2u);
  EXPECT_EQ(drawn()[0].kind, GuiItem::Kind::texture);
  EXPECT_EQ(drawn()[0].texture, clock->timerframe);
  expect_rect(drawn()[0].rect, 0.03f, 0.25f, 0.125f, 0.08f);
  EXPECT_EQ(drawn()[1].kind, GuiItem::Kind::label);
  // After one frame 75 s has become about 74.98 s, which is 1 minute and 14 whole seconds.
  EXPECT_EQ(drawn()[1].text, "01:14");
  EXPECT_EQ(drawn()[1].style.name, "style6");
  expect_rect(drawn()[1].rect, 0.0615f, 0.27f, 0.2f, 0.4f);
  EXPECT_EQ(clock->textTime, "01:14");
}

TEST_F(TimerClassTest, NoLabelBeforeTheFirstFrameStep) {
  Ref<timerClass> clock = open(75);
  Gui& gui = rt->system<Gui>();
  // The drawing hook is called by hand, without a frame step, so the text still has its initial
  // value and the label is left out.
  gui.on_gui_begin();
  clock->on_gui();
  gui.on_gui_end();
  ASSERT_EQ(drawn().size(), 1u);
  EXPECT_EQ(drawn()[0].kind, GuiItem::Kind::texture);
  EXPECT_EQ(clock->textTime, "00:00");
}

TEST_F(TimerClassTest, MinutesAndSecondsAreWholeParts) {
  struct Case {
    float seconds;
    int minutes;
    int rest;
    std::string shown;
  };
  // Fractions are cut off, not rounded: 60 becomes about 59.98 and shows "00:59", while 60.5
  // becomes about 60.48 and shows "01:00". Minutes are not wrapped into hours, and they grow past
  // two digits at 100.
  const Case cases[] = {
      {75, 1, 14, "01:14"},      {60, 0, 59, "00:59"},  {60.5f, 1, 0, "01:00"},
      {3600.5f, 60, 0, "60:00"}, {0.5f, 0, 0, "00:00"}, {6000.1f, 100, 0, "100:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    relaunch();
    Ref<timerClass> clock = open(c.seconds);
    frames(1);
    EXPECT_EQ(clock->minutes, c.minutes);
    EXPECT_EQ(clock->seconds, c.rest);
    EXPECT_TRUE(rt->system<Gui>().drew_label(c.shown));
  }
}

TEST_F(TimerClassTest, TimeUpIsSetOnceAndTheClockStaysAtZero) {
  Ref<timerClass> clock = open(0.05f);
  // Two frames use about 0.033 s of the 0.05 s, and four use about 0.067 s. The third would land
  // almost exactly on zero, so the test does not check there.
  frames(2);
  EXPECT_FALSE(clock->isGameOver);
  frames(2);
  EXPECT_TRUE(clock->isGameOver);
  EXPECT_TRUE(clock->isFail);
  EXPECT_EQ(timerClass::myTimer, 0);
  // Clearing the flag by hand shows that later frames at zero do not set it again.
  clock->isGameOver = false;
  frames(120);
  EXPECT_FALSE(clock->isGameOver) << "only once";
  EXPECT_EQ(timerClass::myTimer, 0);
  EXPECT_EQ(clock->minutes, 0);
  EXPECT_EQ(clock->seconds, 0);
  EXPECT_TRUE(rt->system<Gui>().drew_label("00:00"));
}

TEST_F(TimerClassTest, TheClockStandsStillWhilePaused) {
  open(30);
  frames(1);
  rt->set_time_scale(0);
  frames(600);
  // The one frame before the pause is the only time taken off.
  EXPECT_NEAR(timerClass::myTimer, 30 - 1.0 / 60, 1e-4);
}

TEST_F(TimerClassTest, WithoutASkinOnlyTheFrameIsDrawn) {
  open(20, false);
  frames(1);
  // The frame picture comes before the skin is needed, so it is still drawn when the label fails.
  ASSERT_EQ(drawn().size(), 1u);
  EXPECT_EQ(drawn()[0].kind, GuiItem::Kind::texture);
  EXPECT_EQ(error_lines().size(), 1u);
}

}  // namespace
}  // namespace furrow::game
