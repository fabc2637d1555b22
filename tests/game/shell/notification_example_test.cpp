/*
 * Runs a series of game launches against one profile store and checks which return reminders each
 * launch schedules. A launch builds a new runtime, sets the local date, adds the component and
 * runs one frame, while the store carries the day number over to the next launch. Results
 * therefore depend on launch order: what gets scheduled follows from the day the previous launch
 * left behind.
 */
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/platform.hpp"
#include "game/game_fixture.hpp"
#include "game/shell/NotificationExample.hpp"

namespace furrow::game {
namespace {

using namespace std::chrono;

class ReturnReminders : public TestAssetsFixture {
 protected:
  // A new game process on the same store, launched on `date`; returns what it scheduled.
  std::vector<Notification> launch_on(year_month_day date) {
    relaunch();
    rt->system<Platform>().set_local_date(date);
    ObjectRef object = rt->create_object("Reminders");
    rt->add_component<NotificationExample>(*object);
    frames(1);
    return rt->system<Platform>().notifications();
  }
};

TEST_F(ReturnReminders, EachNewDayOfTheMonthSchedulesBothRemindersOnce) {
  struct Launch {
    year_month_day date;
    std::vector<std::string> messages;
  };
  const std::string a = "Play now! Beat other horses";
  const std::string b = "Hurry Up! Unlcok Other Cars";
  const Launch launches[] = {
      {2026y / March / 14, {a}},     // first launch: A only
      {2026y / March / 14, {}},      // same day: nothing
      {2026y / March / 15, {a, b}},  // a later day: A then B
      {2026y / March / 15, {}},
      {2026y / April / 15, {}},  // a month later: the same day of the month
      {2026y / April / 2, {a, b}},
  };
  for (const Launch& launch : launches) {
    std::vector<std::string> messages;
    for (const auto& n : launch_on(launch.date)) messages.push_back(n.message);
    EXPECT_EQ(messages, launch.messages) << "launch on day " << unsigned(launch.date.day())
                                         << " of month " << unsigned(launch.date.month());
    // Just the day number is kept, so 15 March and 15 April both leave 15, and the April row
    // expects nothing.
    EXPECT_EQ(store->read_int("currentdate"), static_cast<int>(unsigned(launch.date.day())));
  }
}

TEST_F(ReturnReminders, RemindersCarryTheirDelaysTitleIconAndColour) {
  // A launch on an empty store schedules one reminder, so this one only prepares the store for the
  // next day's launch, which schedules two.
  launch_on(2026y / May / 1);
  const auto scheduled = launch_on(2026y / May / 2);
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[0].delay_seconds, 6 * 3600);
  EXPECT_EQ(scheduled[1].delay_seconds, 12 * 3600);
  for (const auto& n : scheduled) {
    EXPECT_EQ(n.title, "Notification");
    EXPECT_EQ(n.small_icon, "Message");
    EXPECT_EQ(n.icon_color, glm::vec4(0, 0.6f, 1, 1));
  }
}

TEST_F(ReturnReminders, AStoredDateOfAnotherDayCountsAsALaterDay) {
  // The stored 31 is higher than the launch day 30, yet both reminders are due: a different day
  // counts, not just a higher one.
  store->write_int("currentdate", 31);
  const auto scheduled = launch_on(2026y / June / 30);
  EXPECT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(store->read_int("currentdate"), 30);
}

}  // namespace
}  // namespace furrow::game
