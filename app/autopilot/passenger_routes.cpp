#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/autopilot/ground_map.hpp"
#include "app/autopilot/mission_run.hpp"
#include "app/autopilot/passenger_screen.hpp"
#include "app/autopilot/route_driver.hpp"
#include "app/autopilot/screen_player.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/driving.hpp"

namespace furrow::autopilot {

namespace {

constexpr int route_count = 10;
constexpr float bus_kmh = 30;
constexpr float bus_clearance = 2.0f;    // metres: half the bus's width and a little room
constexpr double stuck_seconds = 10;     // game seconds without progress that make a bus stuck
constexpr double boarding_seconds = 30;  // game seconds a bus at its marker may wait
constexpr float stop_reach = 12;         // metres from a marker that count as at its stop
constexpr double unguided_seconds = 8;   // seconds of frames with no next stop shown
constexpr double route_seconds = 600;    // seconds of frames a route may take at most
constexpr double glance_seconds = 0.1;   // a driver looks the screen over ten times a second
constexpr double screen_wait = 8;        // seconds of frames a screen may take to settle
// Seconds a player looks at a new screen before tapping: a scene sets itself up in its first
// frames, after the taps of those frames are handled.
constexpr double settle_seconds = 0.5;
constexpr float moved_mark = 1.0f;  // metres a marker moves before the way is planned again

std::string place(glm::vec2 point) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.1f, %.1f)", point.x, point.y);
  return text;
}

glm::vec2 flat(glm::vec3 v) {
  return {v.x, v.z};
}

double wall_now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A route is played as its driver would: the autopilot heads for the next-stop marker the scene
// shows, by a way planned around the solid things standing between, and waits there while the
// passengers board; when the marker moves on, it plans again from where the bus stands. The
// route is won when its complete panel shows.

// One route played from its scene's start to its panel, or to the trouble that ends it.
class RoutePlay {
 public:
  RoutePlay(Runtime& runtime, ScreenPlayer& player) : runtime_(runtime), player_(player) {}

  // Drives until a panel shows; the trouble, or empty when the route is complete.
  std::string drive() {
    // Counted in frames played, so that a game paused behind the autopilot's back still ends.
    double unguided = 0;
    for (double played = 0; played < route_seconds; played += glance_seconds) {
      if (screen_.complete(runtime_)) return "";
      if (screen_.failed(runtime_))
        return "failed: " + shown_text(runtime_, "LevelFailed", "Reason");
      const ObjectRef bus = screen_.driven_vehicle(runtime_);
      const auto mark = screen_.next_stop(runtime_);
      if (!mark || !bus) {
        unguided += glance_seconds;
        if (unguided > unguided_seconds) return unguided_trouble(bus);
        if (driver_) brake();
      } else {
        unguided = 0;
        if (!driver_ || glm::distance(mark->point, target_) > moved_mark) {
          if (!plan(bus, mark->point)) return stuck_trouble(bus, "no way around the obstacles");
        } else if (const double limit = stall_limit(bus); driver_->stalled_seconds() > limit) {
          return stuck_trouble(bus, "no progress for " + std::to_string(static_cast<int>(limit)) +
                                        " s at stop " + shown_objective_count(runtime_));
        }
      }
      player_.play(glance_seconds);
    }
    return "out of time at stop " + shown_objective_count(runtime_);
  }

  // Hands the driving back: nothing drives once the route is over.
  ~RoutePlay() {
    runtime_.system<VehicleInput>().replace(DriveSource::driver, std::make_unique<HeldDriving>());
  }

 private:
  bool plan(ObjectRef bus, glm::vec2 to) {
    const GroundMap map = GroundMap::around(runtime_, bus, bus_clearance, to);
    target_ = to;
    auto way = map.path(flat(bus->position()), to);
    if (way.empty()) {
      brake();
      return false;
    }
    auto driver = std::make_unique<RouteDriver>(std::move(way), bus_kmh);
    driver_ = driver.get();
    runtime_.system<VehicleInput>().replace(DriveSource::driver, std::move(driver));
    return true;
  }

  // A bus at the marker waits there while its passengers walk up and board; elsewhere it
  // should be moving.
  double stall_limit(ObjectRef bus) const {
    const bool at_stop = glm::distance(flat(bus->position()), target_) < stop_reach;
    return at_stop ? boarding_seconds : stuck_seconds;
  }

  void brake() {
    auto held = std::make_unique<HeldDriving>();
    held->set_values({0, 0, 1});
    runtime_.system<VehicleInput>().replace(DriveSource::driver, std::move(held));
    driver_ = nullptr;
  }

  std::string stuck_trouble(ObjectRef bus, const std::string& why) const {
    return "stuck at " + place(flat(bus->position())) + " heading for " + place(target_) + ": " +
           why;
  }

  std::string unguided_trouble(ObjectRef bus) const {
    if (!bus) return "unguided: no bus to drive";
    const std::string count = shown_objective_count(runtime_);
    return "unguided at " + place(flat(bus->position())) + ": no next stop shown" +
           (count.empty() ? std::string() : " (objective " + count + ")");
  }

  Runtime& runtime_;
  ScreenPlayer& player_;
  RouteScreenReader screen_;
  RouteDriver* driver_ = nullptr;  // owned by the vehicle input while it drives
  glm::vec2 target_{0};
};

// Getting about between the routes, by the controls a player sees.
class RouteTour {
 public:
  RouteTour(Runtime& runtime, ScreenPlayer& player) : runtime_(runtime), player_(player) {}

  bool in_scene(const std::string& name, double seconds = screen_wait) {
    return player_.play_until([&] { return runtime_.scene_name() == name; }, seconds);
  }

  bool tap_when_shown(const std::string& name) {
    return player_.play_until([&] { return player_.tap(name); }, screen_wait);
  }

  // Opens route `n` from the main menu's level list. A locked route's button offers its video
  // first (the development host plays a stand-in); the tap after it opens the route. Empty when
  // the route opened, else what stood in the way.
  std::string open_from_level_list(int n) {
    if (!in_scene("MainMenu")) return "not opened: the main menu is not shown";
    player_.play(settle_seconds);
    if (!tap_when_shown("PublisherLevelsButton"))
      return "not opened: no level list shown on the main menu";
    const std::string button = "PubLevel" + std::to_string(n);
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (!tap_when_shown(button)) return "not opened: no usable " + button + " on the level list";
      if (in_scene(std::to_string(n), 2)) return "";
    }
    tap_when_shown("PublisherLevelsBack");
    return "not opened: " + button + " stays locked (no video unlocks it)";
  }

  // Goes on from route `n`'s complete panel by its Next; a locked next route is offered by video
  // first, as on the level list.
  bool next_from_panel(int n) {
    const std::string next = n == route_count ? "MainMenu" : std::to_string(n + 1);
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (!tap_when_shown("NextButton")) return false;
      if (in_scene(next, 2)) return true;
    }
    return false;
  }

  // Back to the main menu from a route: the shown panel's Menu, else the back key; when the back
  // key brings up a menu of its own instead, its button that names the menu.
  bool to_main_menu() {
    if (runtime_.scene_name() == "MainMenu") return true;
    if (!player_.tap("MenuButton")) player_.press_back();
    if (in_scene("MainMenu", 1)) return true;
    for (const std::string& name : usable_controls_named(runtime_, "menu")) {
      if (player_.tap(name) && in_scene("MainMenu", 1)) return true;
    }
    return in_scene("MainMenu");
  }

 private:
  Runtime& runtime_;
  ScreenPlayer& player_;
};

MissionRun play_route(Runtime& runtime, ScreenPlayer& player, int n) {
  MissionRun run;
  run.name = "route " + std::to_string(n);
  const double game_start = runtime.time().scaled_now;
  const double wall_start = wall_now();
  {
    RoutePlay route(runtime, player);
    run.trouble = route.drive();
  }
  run.won = run.trouble.empty();
  run.game_seconds = runtime.time().scaled_now - game_start;
  run.wall_seconds = wall_now() - wall_start;
  return run;
}

}  // namespace

std::vector<MissionRun> play_passenger_routes(Runtime& runtime, ScreenPlayer& player,
                                              const RunReport& report) {
  RouteTour tour(runtime, player);
  std::vector<MissionRun> runs;
  bool in_route = false;
  for (int n = 1; n <= route_count; ++n) {
    std::string closed;
    if (!in_route) {
      tour.to_main_menu();
      closed = tour.open_from_level_list(n);
    }
    MissionRun run;
    if (closed.empty()) {
      run = play_route(runtime, player, n);
    } else {
      run.name = "route " + std::to_string(n);
      run.trouble = closed;
    }
    runs.push_back(run);
    if (report) report(run);
    in_route = run.won && tour.next_from_panel(n) && n < route_count;
    if (!in_route && runtime.scene_name() != "MainMenu") tour.to_main_menu();
  }
  tour.to_main_menu();
  return runs;
}

}  // namespace furrow::autopilot
