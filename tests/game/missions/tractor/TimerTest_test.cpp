/*
 * Checks the mission clock: its starting limit, the rounded label, the eight-image fuel gauge, and
 * what happens when time runs out or is refilled. Each frame takes time off the timer and writes
 * the label, and the gauge steps are keyed to the label's text, so the tests can drive the gauge
 * by setting that text with time stopped. Reaching zero pauses the game and opens the fail panel;
 * a continue or a refill sets the clock running again with a full gauge. open relaunches the
 * runtime, so a test can call it once per case.
 */
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/host_activity.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/canvas.hpp"
#include "game/channel/Constant.hpp"
#include "game/game_fixture.hpp"
#include "game/missions/tractor/TimerTest.hpp"
#include "game/shell/MainMenu.hpp"

namespace furrow::game {
namespace {

using Member = ObjectRef TimerTest::*;
// The gauge, emptiest image first; gauge states below are written "f1…f8" as '0'/'1'.
constexpr std::array<Member, 8> gauge = {&TimerTest::f1, &TimerTest::f2, &TimerTest::f3,
                                         &TimerTest::f4, &TimerTest::f5, &TimerTest::f6,
                                         &TimerTest::f7, &TimerTest::f8};
// The length of one step of frames(): 60 of them take a second off the clock.
constexpr double frame_seconds = 1.0 / 60;

// A mission clock with a full gauge and its panels hidden, as the gameplay scene saves them.
class TimerTestTest : public TestAssetsFixture {
 protected:
  // scene_text is what the label holds before the clock starts; it decides the limit only for
  // missions outside 1 to 15.
  Ref<TimerTest> open(int mission, const std::string& scene_text = "0") {
    relaunch();
    MainMenu::levelNo = mission;
    ObjectRef holder = rt->create_object("Clock");
    // The clock wakes at the end, with its label, gauge images and panels all assigned.
    holder->set_active(false);
    TimerTest& clock = rt->add_component<TimerTest>(*holder);
    ObjectRef label = rt->create_object("levelTime");
    clock.levelTime = Ref<Label>(rt->add_component<Label>(*label));
    clock.levelTime->set_text(scene_text);
    for (std::size_t i = 0; i < gauge.size(); ++i) {
      clock.*gauge[i] = rt->create_object("f" + std::to_string(i + 1));
    }
    clock.LevelFailPanel = rt->create_object("LevelFailPanel");
    clock.rewardedPanel = rt->create_object("rewardedPanel");
    clock.novideotext = rt->create_object("novideotext");
    // Must come after the loop that creates the images. Only f8 is lit: a full gauge shows one
    // image, not all eight.
    set_gauge(clock, "00000001");
    for (ObjectRef panel : {clock.LevelFailPanel, clock.rewardedPanel, clock.novideotext})
      panel->set_active(false);
    holder->set_active(true);
    return Ref<TimerTest>(clock);
  }

  // The pattern needs eight characters, the first for f1 and the last for f8.
  static void set_gauge(TimerTest& clock, const std::string& pattern) {
    for (std::size_t i = 0; i < gauge.size(); ++i) (clock.*gauge[i])->set_active(pattern[i] == '1');
  }
  static std::string gauge_of(const TimerTest& clock) {
    std::string pattern;
    for (Member image : gauge) pattern += (clock.*image)->active_self() ? '1' : '0';
    return pattern;
  }
  static const std::string& text(const TimerTest& clock) { return clock.levelTime->text(); }

  // Creates the Constant component that AddOil depends on. Both flags are set before it wakes, and
  // the reference lets a test fire the reward event itself.
  Constant& bridge(bool test_mode, bool reward) {
    ObjectRef holder = rt->create_object("Bridge");
    holder->set_active(false);
    Constant& constant = rt->add_component<Constant>(*holder);
    constant.isTest = test_mode;
    constant.bReward = reward;
    holder->set_active(true);
    return constant;
  }
};

TEST_F(TimerTestTest, TheClockStartsAtTheMissionsLimit) {
  struct Case {
    int mission;
    std::string scene_text;
    std::string shown;
    float seconds;
  };
  const Case cases[] = {
      {1, "0", "180", 180},  {5, "0", "180", 180}, {6, "0", "120", 120},
      {15, "0", "120", 120}, {0, "95", "95", 95},  {16, " 42 ", "42", 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mission " + std::to_string(c.mission));
    Ref<TimerTest> clock = open(c.mission, c.scene_text);
    // Raised beforehand so that the check below proves the clock's start clears this static flag.
    TimerTest::forresumereward = true;
    frames(1);
    EXPECT_EQ(text(*clock), c.shown);
    // The first frame already counts: 180 becomes about 179.98, which the label still rounds to
    // "180".
    EXPECT_NEAR(clock->timer, c.seconds - frame_seconds, 1e-4);
    EXPECT_FALSE(TimerTest::forresumereward);
    EXPECT_TRUE(error_lines().empty());
  }
}

TEST_F(TimerTestTest, ALabelThatIsNoWholeNumberIsReported) {
  for (const std::string scene_text : {"", "1.5", "ninety", "12s"}) {
    SCOPED_TRACE("'" + scene_text + "'");
    // Mission 0 has no limit of its own, so the label has to be read as a number.
    open(0, scene_text);
    frames(1);
    ASSERT_FALSE(error_lines().empty());
    EXPECT_NE(error_lines().front().find("not a whole number of seconds"), std::string::npos);
  }
}

TEST_F(TimerTestTest, TheLabelShowsRoundedSecondsWithTwoDigits) {
  struct Case {
    float seconds;
    std::string shown;
  };
  const Case cases[] = {{179.6f, "180"}, {179.4f, "179"}, {9.4f, "09"}, {0.4f, "00"},
                        {0.5f, "01"},    {2.5f, "03"},    {200, "200"}, {0, "00"}};
  // Halves round up, so 2.5 gives "03" and not the even "02"; 200 shows that two digits are a
  // minimum, not a limit.
  for (const Case& c : cases) EXPECT_EQ(TimerTest::shown_seconds(c.seconds), c.shown) << c.seconds;
}

TEST_F(TimerTestTest, FuelStepsOfBothLists) {
  struct Case {
    int mission;
    std::string shown;
    std::string hidden;  // gauge images hidden from a full set
    std::string lit;     // gauge images lit from an empty set
  };
  const Case cases[] = {
      // Every mission
      {3, "180", "11111110", "00000010"},
      {3, "150", "11111101", "00000100"},
      {3, "130", "11111011", "00001000"},
      {3, "100", "11110111", "00010000"},
      {3, "80", "11101111", "00100000"},
      {3, "60", "11011111", "01000000"},
      {3, "25", "10111111", "10000000"},
      {3, "10", "01111111", "00000000"},
      {3, "70", "11111111", "00000000"},
      {3, "20", "11111111", "00000000"},
      // Missions 6 to 15 add the second list
      {7, "120", "11111111", "00000000"},
      {7, "100", "11110111", "00010000"},
      {7, "80", "11101110", "00100010"},
      {7, "70", "11111101", "00000100"},
      {7, "60", "11011011", "01001000"},
      {7, "50", "11110111", "00010000"},
      {7, "40", "11101111", "00100000"},
      {7, "30", "11011111", "01000000"},
      {7, "25", "10111111", "10000000"},
      {7, "20", "10111111", "10000000"},
      {7, "10", "01111111", "00000000"},
      {15, "80", "11101110", "00100010"},
  };
  // A step hides one image and lights the one below it: at "150" f7 goes and f6 comes. At "10" f1
  // goes and nothing is lit. Mission 7 at "80" takes a step from both lists, so f4 and f8 go while
  // f3 and f7 come.
  for (const Case& c : cases) {
    SCOPED_TRACE("mission " + std::to_string(c.mission) + " at " + c.shown);
    Ref<TimerTest> clock = open(c.mission);
    frames(1);
    rt->set_time_scale(0);  // the label keeps what it is given
    // A full set reveals only what a step hides, and an empty set only what it lights, so each
    // step is run from both.
    for (const auto& [from, expected] : {std::pair{"11111111", c.hidden}, {"00000000", c.lit}}) {
      set_gauge(*clock, from);
      clock->levelTime->set_text(c.shown);
      // The second frame meets the same text again and must leave the gauge as the first one did.
      frames(2);
      EXPECT_EQ(gauge_of(*clock), expected) << "from " << from;
    }
  }
}

TEST_F(TimerTestTest, MissionThreeTakesTheFirstStepInItsFirstFrame) {
  Ref<TimerTest> clock = open(3);
  // The limit itself is the first step: the label reads "180" at once, so f8 gives way to f7 in
  // this frame.
  frames(1);
  EXPECT_EQ(text(*clock), "180");
  EXPECT_EQ(gauge_of(*clock), "00000010");
}

TEST_F(TimerTestTest, MissionSevenStepsFirstAtOneHundred) {
  Ref<TimerTest> clock = open(7);
  // 19 seconds off 120 leave 101, just before the step at "100".
  frames(60 * 19);
  EXPECT_EQ(text(*clock), "101");
  EXPECT_EQ(gauge_of(*clock), "00000001");
  frames(60);
  EXPECT_EQ(text(*clock), "100");
  // That step hides f5 and lights f4; it does not touch f8, which stays lit beside f4.
  EXPECT_EQ(gauge_of(*clock), "00010001");
}

TEST_F(TimerTestTest, RunningOutPausesOpensTheFailPanelAndResetsTheClock) {
  struct Case {
    int mission;
    double last_frame;
    std::string shown;
    std::string gauge;
  };
  const Case cases[] = {
      {3, frame_seconds, "180", "00000010"},  // with the "180" step in the same frame
      {9, frame_seconds, "120", "00000001"},
      {9, 2.5, "120", "00000001"},  // a long frame carries the clock past zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mission " + std::to_string(c.mission) + " frame " + std::to_string(c.last_frame));
    Ref<TimerTest> clock = open(c.mission);
    frames(1);
    // One frame of 1/60 leaves about 0.49, which rounds to "00" and ends the mission.
    clock->timer = 0.51f;
    set_gauge(*clock, "00000001");
    rt->frame(c.last_frame);
    EXPECT_EQ(rt->time_scale(), 0);
    EXPECT_TRUE(clock->LevelFailPanel->active_self());
    EXPECT_EQ(text(*clock), c.shown);
    // The timer is back at exactly the limit, with no frame taken off it.
    EXPECT_EQ(clock->timer, std::stof(c.shown));
    // The label is back at the limit too: for mission 3 that is "180", which triggers a gauge
    // step, while "120" triggers none in mission 9.
    EXPECT_EQ(gauge_of(*clock), c.gauge);
    frames(30);
    EXPECT_EQ(text(*clock), c.shown) << "the clock stands still while paused";
    EXPECT_EQ(clock->timer, std::stof(c.shown));
  }
}

// A win that leaves the time scale at 1 (the green cubes) must not be followed by a loss.
TEST_F(TimerTestTest, AWonMissionCanNoLongerBeLost) {
  Ref<TimerTest> clock = open(1);
  clock->completePanel = rt->create_object("LevelComplete");
  frames(1);
  clock->timer = 0.6f;
  frames(1);
  const std::string shown = text(*clock);
  clock->completePanel->set_active(true);
  // Two seconds, more than the 0.6 set above, so a clock still running would reach zero and open
  // the fail panel here.
  frames(120);
  EXPECT_EQ(rt->time_scale(), 1);
  EXPECT_FALSE(clock->LevelFailPanel->active_self());
  EXPECT_EQ(text(*clock), shown) << "the clock stands once the complete panel shows";
}

TEST_F(TimerTestTest, AContinueRunsTheClockAgainFromTheLimit) {
  Ref<TimerTest> clock = open(4);
  frames(1);
  // 0.2 rounds to "00", so the next frame loses the mission and stops time.
  clock->timer = 0.2f;
  frames(1);
  clock->rewardedPanel->set_active(true);
  // The loss has already reset the timer to 180; another value here proves that grantReward
  // restores the limit itself.
  clock->timer = 33;
  clock->grantReward();
  EXPECT_FALSE(clock->rewardedPanel->active_self());
  // The step at "180" has swapped f8 for f7, so f8 is lit again by grantReward.
  EXPECT_TRUE(clock->f8->active_self());
  EXPECT_EQ(rt->time_scale(), 1);
  EXPECT_EQ(text(*clock), "180");
  EXPECT_EQ(clock->timer, 180);
}

TEST_F(TimerTestTest, DecliningKeepsTheMissionLost) {
  Ref<TimerTest> clock = open(4);
  frames(1);
  clock->rewardedPanel->set_active(true);
  clock->crossBtn();
  EXPECT_FALSE(clock->rewardedPanel->active_self());
  EXPECT_TRUE(clock->novideotext->active_self());
  EXPECT_TRUE(clock->LevelFailPanel->active_self());
  // Hidden again so that errortext has to be what shows it the second time.
  clock->novideotext->set_active(false);
  clock->errortext();
  EXPECT_TRUE(clock->novideotext->active_self());
  clock->watchVideo();
  // The flag was cleared when the clock started, so watchVideo is what raises it.
  EXPECT_TRUE(TimerTest::forresumereward);
}

TEST_F(TimerTestTest, RefillNeedsAnOfferedVideo) {
  struct Case {
    bool test_mode;
    bool reward;
    bool refilled;
  };
  // The bridge's test mode never offers a video; off Android its field answers.
  const Case cases[] = {{true, true, false}, {false, true, true}, {false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.test_mode ? "test mode" : "off Android") +
                 (c.reward ? " with reward" : " without reward"));
    Ref<TimerTest> clock = open(8);
    bridge(c.test_mode, c.reward);
    // 50 of the 120 seconds pass, so neither the timer nor the label can be at 200 before AddOil.
    frames(60 * 50);
    // The reverse of a full gauge: a refill must light f8 and also hide the other seven.
    set_gauge(*clock, "11111110");
    clock->AddOil();
    EXPECT_EQ(clock->timer == TimerTest::refill_seconds, c.refilled);
    EXPECT_EQ(text(*clock) == "200", c.refilled);
    EXPECT_EQ(gauge_of(*clock), c.refilled ? "00000001" : "11111110");
  }
}

TEST_F(TimerTestTest, AfterARefillTheGaugeStepsFromOneHundredAndEighty) {
  Ref<TimerTest> clock = open(9);
  bridge(false, true);
  // 80 of mission 9's 120 seconds pass, leaving 40 for the refill to replace with 200.
  frames(60 * 80);
  clock->AddOil();
  frames(1);
  EXPECT_EQ(text(*clock), "200");
  // No step is tied to "200", so the gauge stays full for the next 20 seconds.
  EXPECT_EQ(gauge_of(*clock), "00000001");
  frames(60 * 20);
  EXPECT_EQ(text(*clock), "180");
  // Mission 9 starts at 120 and meets the "180" step only after a refill.
  EXPECT_EQ(gauge_of(*clock), "00000010");
}

TEST_F(TimerTestTest, AVideoWatchedAfterTheMissionIsGoneRefillsNothing) {
  Ref<TimerTest> clock = open(2);
  auto host = std::make_shared<DevelopmentHost>();
  host->set_video(DevelopmentHost::Video::skip);
  host->set_reward(true);
  // On Android the refill goes through the host and waits for the reward event instead of
  // happening inside AddOil.
  rt->system<Platform>().set_android(true);
  rt->system<Platform>().set_host(host);
  Constant& constant = bridge(false, true);
  frames(1);
  clock->AddOil();
  EXPECT_NE(text(*clock), "200") << "nothing until the video is reported watched";
  // The clock goes while its refill is still pending, and the frame after lets the destruction
  // take effect.
  rt->destroy(clock->object());
  frames(1);
  // Runs what AddOil left waiting; it must notice that the clock is gone and do nothing, without
  // an error.
  constant.run_reward_event();
  EXPECT_TRUE(error_lines().empty());
}

}  // namespace
}  // namespace furrow::game
