/*
 * Compares the stored day with today's at start and queues local reminders when they differ. A
 * very first launch queues the six-hour reminder, while a launch on another day queues both.
 */
#include "game/shell/NotificationExample.hpp"

#include "engine/platform/platform.hpp"
#include "engine/store/profile_store.hpp"
#include "game/shell/profile_keys.hpp"

namespace furrow::game {

namespace {

// Notification delays are given in seconds, so 6 * hour is 21600.
constexpr double hour = 3600;
constexpr glm::vec4 icon_colour{0, 0.6f, 1, 1};

const Notification reminder_a{6 * hour, "Notification", "Play now! Beat other horses", "Message",
                              icon_colour};
const Notification reminder_b{12 * hour, "Notification", "Hurry Up! Unlcok Other Cars", "Message",
                              icon_colour};

}  // namespace

// Only the day of the month is compared, so a launch a whole month later schedules nothing.
void NotificationExample::on_start() {
  Platform& platform = runtime().system<Platform>();
  ProfileStore& store = runtime().store();
  const int today = static_cast<int>(platform.day_of_month());
  // Storing today here makes the next comparison find equal days, so a first launch does not queue
  // reminder_a twice.
  if (!store.has_key(keys::current_date)) {
    store.write_int(keys::current_date, today);
    platform.schedule_notification(reminder_a);
  }
  if (store.read_int(keys::current_date) != today) {
    store.write_int(keys::current_date, today);
    platform.schedule_notification(reminder_a);
    platform.schedule_notification(reminder_b);
  }
}

}  // namespace furrow::game
