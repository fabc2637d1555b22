#include "app/autopilot/tractor_missions.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "app/autopilot/ground_map.hpp"
#include "app/autopilot/screen_player.hpp"
#include "app/autopilot/tractor_screen.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/driving.hpp"
#include "engine/ui/canvas.hpp"

namespace furrow::autopilot {

namespace {

constexpr int mission_count = 15;
constexpr float cruise_kmh = 25;
constexpr float clearance = 1.6f;          // metres kept between a vehicle's middle and a wall
constexpr float replan_distance = 1.5f;    // metres the target may move before a new way is made
constexpr double stall_seconds = 1.5;      // standing still on the way: back up and try again
constexpr float still_speed = 0.3f;        // m/s: slower than this is standing still
constexpr double backing_seconds = 1.2;    // how long a stalled vehicle backs up
constexpr double stuck_seconds = 20;       // no nearer to the target for this long: stuck
constexpr double waiting_seconds = 45;     // at the target, its step not done for this long: stuck
constexpr double press_again_seconds = 1;  // at a work marker that stays: press work again
constexpr double press_every_seconds = 5;  // at most this often, as new markers come
constexpr double unguided_seconds = 8;     // nothing shown to follow for this long: unguided
constexpr double screen_seconds = 10;      // how long a screen may take to show what is tapped
constexpr double give_up_seconds = 600;    // game time: longer than any mission's clock
constexpr float closer = 1.0f;             // metres nearer the target that count as progress
constexpr float series_reach = 5.0f;  // metres: a target that moves on once this near is a series
constexpr float run_on = 10.0f;       // metres driven on over a target of a series
constexpr int glance_frames = 15;     // how often the controls shown are looked over
constexpr float approach = 8.0f;      // metres of straight run up to a target that is solid

constexpr const char* work_button = "WorkButton";  // held while the vehicle works
// Buttons that start a mission's work once the game shows them (on entering the field).
constexpr std::array<const char*, 3> work_buttons{"CultivateButton", "WaterButton", "SprayButton"};

glm::vec2 flat(glm::vec3 v) {
  return {v.x, v.z};
}

std::string place_text(glm::vec2 at) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.0f, %.0f)", at.x, at.y);
  return text;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Taps the control once it is there to tap, as a player waits for a screen to settle.
bool tap_when_shown(ScreenPlayer& player, const std::string& name) {
  return player.play_until([&] { return player.tap(name); }, screen_seconds);
}

bool in_scene(const Runtime& runtime, ScreenPlayer& player, const char* name) {
  return player.play_until([&] { return runtime.scene_name() == name; }, screen_seconds);
}

// A control the autopilot keeps an eye on: looked up once by name (shown or not, so the walk
// over every object is not repeated as the field fills with soil pieces), then checked cheaply.
class WatchedControl {
 public:
  WatchedControl(const Runtime& runtime, const char* name) : name_(name) {
    runtime.for_each_object([&](GameObject& object) {
      if (!object_ && object.name() == name && object.get<Selectable>()) object_ = object.ref();
    });
  }
  const char* name() const { return name_; }
  // Shown and usable, as the screen player finds its controls.
  bool shown() const {
    const GameObject* object = object_.try_get();
    const Selectable* control = object ? object->get<Selectable>() : nullptr;
    return control && object->active_in_hierarchy() && !control->refusal();
  }

 private:
  const char* name_;
  ObjectRef object_;
};

// One mission played: what the screen shows each frame decides where to drive and what to tap.
class MissionPlay {
 public:
  MissionPlay(Runtime& runtime, ScreenPlayer& player, PilotSeat& seat)
      : runtime_(runtime),
        player_(player),
        seat_(seat),
        work_(runtime, work_button),
        starts_{WatchedControl(runtime, work_buttons[0]), WatchedControl(runtime, work_buttons[1]),
                WatchedControl(runtime, work_buttons[2])} {}

  // Empty while the mission goes on; then why it ended ("" for a win).
  std::optional<std::string> step();

 private:
  std::optional<std::string> drive(const TractorScreen& screen);
  void plan(glm::vec2 from, glm::vec2 target);
  std::optional<glm::vec2> run_up(glm::vec2 from, glm::vec2 target) const;
  glm::vec2 choose_target(const TractorScreen& screen, const GameObject& vehicle);
  ObjectRef next_piece(const GameObject& vehicle) const;
  std::string stuck_report(glm::vec2 at, const TractorScreen& screen) const;
  void tap_work_buttons();
  void hold_work(bool press_again);

  Runtime& runtime_;
  ScreenPlayer& player_;
  PilotSeat& seat_;
  TractorScreenReader screen_;
  ObjectRef mapped_vehicle_;
  std::optional<GroundMap> map_;
  std::optional<glm::vec2> planned_for_;
  // The step's targets come one after another (markers, crop): each is driven over, not to,
  // and the autopilot takes them in its own order, keeping to one until it is gone.
  bool series_ = false;
  std::vector<ObjectRef> set_;  // the series' pieces as shown when it began
  ObjectRef chosen_;
  std::optional<glm::vec2> last_beacon_;
  std::string step_text_;
  std::optional<glm::vec2> progress_to_;  // the target progress is counted towards
  float nearest_ = 0;                     // metres: the nearest the vehicle came to it
  double without_progress_ = 0;
  double at_target_ = 0;
  double still_ = 0;  // game seconds the vehicle has stood still on its way
  std::optional<glm::vec2> last_at_;
  double unguided_ = 0;
  bool holding_ = false;   // the work button is held
  double pressed_at_ = 0;  // game time it was last pressed
  WatchedControl work_;
  std::array<WatchedControl, work_buttons.size()> starts_;
  std::array<bool, work_buttons.size()> tapped_{};  // each work button, tapped since it showed
  long frames_ = 0;
};

std::optional<std::string> MissionPlay::step() {
  const TractorScreen screen = screen_.read(runtime_);
  if (screen.complete) return std::string();
  if (screen.failed) return "the clock ran out: " + screen.guide_text;
  if (runtime_.scene_name() != "GamePlay")
    return "the mission closed (" + runtime_.scene_name() + ")";
  if (frames_++ % glance_frames == 0) tap_work_buttons();
  if (!screen.target || screen.guide_text.empty()) {
    seat_.stop();
    unguided_ += ScreenPlayer::frame_seconds;
    if (unguided_ > unguided_seconds) {
      return std::string("unguided: ") +
             (screen.target ? "no step text beside the target" : "no target shown") +
             (screen.guide_text.empty() ? "" : ": " + screen.guide_text);
    }
    player_.play(ScreenPlayer::frame_seconds);
    return std::nullopt;
  }
  unguided_ = 0;
  if (auto trouble = drive(screen)) return trouble;
  player_.play(ScreenPlayer::frame_seconds);
  return std::nullopt;
}

// The work button works while it is held; leaving the field lets the work go, so it is pressed
// again now and then as new markers come, and whenever a marker stays where the vehicle stands.
void MissionPlay::hold_work(bool press_again) {
  if (!press_again && frames_ % glance_frames != 0) return;
  if (!work_.shown()) {
    if (holding_) player_.let_go();
    holding_ = false;
  } else if (!holding_ || press_again) {
    holding_ = player_.hold(work_button);
    pressed_at_ = runtime_.time().scaled_now;
  }
}

// A work button is tapped once when it shows, and again only after it has gone and come back:
// one shown where another control covers it is not tapped at over and over.
void MissionPlay::tap_work_buttons() {
  for (std::size_t k = 0; k < work_buttons.size(); ++k) {
    const bool shown = starts_[k].shown();
    if (shown && !tapped_[k]) player_.tap(starts_[k].name());
    tapped_[k] = shown;
  }
}

// Where to drive now: the beacon's target; within a series, the piece chosen from those shown.
glm::vec2 MissionPlay::choose_target(const TractorScreen& screen, const GameObject& vehicle) {
  const glm::vec2 beacon = *screen.target;
  const glm::vec2 at = flat(vehicle.position());
  if (screen.guide_text != step_text_) {
    step_text_ = screen.guide_text;
    series_ = false;
    chosen_ = {};
  } else if (!series_ && last_beacon_ && glm::distance(beacon, *last_beacon_) > replan_distance &&
             glm::distance(at, *last_beacon_) < series_reach) {
    series_ = true;
    set_ = shown_set_at(runtime_, beacon);
  }
  last_beacon_ = beacon;
  if (!series_) return beacon;
  if (!chosen_ || !chosen_->active_in_hierarchy()) chosen_ = next_piece(vehicle);
  return chosen_ ? flat(chosen_->position()) : beacon;
}

// The shown piece that is cheapest to reach: near, and ahead rather than behind, so that the
// vehicle works along a row; and out of its tightest turn's circle, which only backing up
// reaches, so that at a row's end it swings round into a row farther over.
ObjectRef MissionPlay::next_piece(const GameObject& vehicle) const {
  constexpr float turn_cost = 8;      // metres a turn of one radian is worth
  constexpr float backing_cost = 40;  // metres backing up to a piece is worth
  const glm::vec2 at = flat(vehicle.position());
  const glm::vec2 ahead = glm::normalize(flat(vehicle.forward()));
  const glm::vec2 right = glm::normalize(flat(vehicle.right()));
  const float radius = seat_.turning_radius();
  ObjectRef best;
  float best_cost = std::numeric_limits<float>::infinity();
  for (ObjectRef piece : set_) {
    const GameObject* shown = piece.try_get();
    if (!shown || !shown->active_in_hierarchy()) continue;
    const glm::vec2 to = flat(shown->position()) - at;
    const float distance = glm::length(to);
    const float turn =
        distance > 0.01f ? std::acos(std::clamp(glm::dot(to / distance, ahead), -1.0f, 1.0f)) : 0;
    const glm::vec2 centre = right * (glm::dot(to, right) >= 0 ? radius : -radius);
    const bool backing = glm::distance(to, centre) < radius * 1.1f;
    const float cost = distance + turn_cost * turn + (backing ? backing_cost : 0);
    if (cost < best_cost) {
      best = piece;
      best_cost = cost;
    }
  }
  return best;
}

std::optional<std::string> MissionPlay::drive(const TractorScreen& screen) {
  const GameObject* vehicle = seat_.vehicle().try_get();
  if (!vehicle) return std::nullopt;  // the next physics step names the vehicle
  const glm::vec2 at = flat(vehicle->position());
  const glm::vec2 target = choose_target(screen, *vehicle);
  if (seat_.vehicle() != mapped_vehicle_) {
    map_ = GroundMap::around(runtime_, seat_.vehicle(), clearance);
    mapped_vehicle_ = seat_.vehicle();
    planned_for_.reset();
  }
  // Progress counts towards one target: a new way to the same one (after backing up) goes on
  // counting, so that a vehicle that only ever retries is found stuck.
  const bool new_target = !progress_to_ || glm::distance(*progress_to_, target) > replan_distance;
  const bool due = runtime_.time().scaled_now - pressed_at_ > press_every_seconds;
  hold_work((new_target && due) ||
            (at_target_ > press_again_seconds &&
             at_target_ < press_again_seconds + ScreenPlayer::frame_seconds));
  if (new_target) {
    progress_to_ = target;
    nearest_ = glm::distance(at, target);
    without_progress_ = 0;
    at_target_ = 0;
  }
  if (new_target || !planned_for_) plan(at, target);
  if (seat_.backing_up()) return std::nullopt;

  const RouteDriver* route = seat_.route();
  const float distance = glm::distance(at, target);
  if (distance < nearest_ - closer) {
    nearest_ = distance;
    without_progress_ = 0;
  } else {
    without_progress_ += ScreenPlayer::frame_seconds;
  }
  if (route && route->arrived()) {
    at_target_ += ScreenPlayer::frame_seconds;
    if (at_target_ > waiting_seconds) {
      return "waited at " + place_text(target) + " and nothing happened: " + screen.guide_text;
    }
    return std::nullopt;
  }
  if (without_progress_ > stuck_seconds) return stuck_report(at, screen);
  const float moved = last_at_ ? glm::distance(at, *last_at_) : 0;
  last_at_ = at;
  still_ =
      moved < still_speed * ScreenPlayer::frame_seconds ? still_ + ScreenPlayer::frame_seconds : 0;
  if (!route || still_ > stall_seconds) {
    still_ = 0;
    seat_.back_up(backing_seconds);
    planned_for_.reset();  // a new way from where the backing up ends
  }
  return std::nullopt;
}

// A way around what is solid. A target that is solid itself (an implement to hitch) is driven
// up to from a free place in line with it, so that the vehicle meets it head on.
void MissionPlay::plan(glm::vec2 from, glm::vec2 target) {
  planned_for_ = target;
  std::vector<glm::vec2> way;
  if (map_->blocked(target)) {
    if (std::optional<glm::vec2> start = run_up(from, target)) way = map_->path(from, *start);
  } else {
    way = map_->path(from, target);
  }
  if (way.empty() || glm::distance(way.back(), target) > 0.5f) way.push_back(target);
  seat_.follow(std::move(way), cruise_kmh, series_ ? run_on : 0);
}

// The start of a straight run up to `target`: `approach` metres out from its blocked cells, on
// the side that faces `from` best, with nothing in the way up to them.
std::optional<glm::vec2> MissionPlay::run_up(glm::vec2 from, glm::vec2 target) const {
  const glm::vec2 towards =
      glm::distance(from, target) > 0.01f ? glm::normalize(from - target) : glm::vec2(1, 0);
  std::optional<glm::vec2> best;
  float best_facing = -2;
  for (int k = 0; k < 8; ++k) {
    const float angle = glm::radians(45.0f * static_cast<float>(k));
    const glm::vec2 side{std::cos(angle), std::sin(angle)};
    float edge = 0;  // how far out the target's blocked cells reach on this side
    while (edge < approach && map_->blocked(target + side * edge)) edge += GroundMap::cell_size / 2;
    const glm::vec2 start = target + side * (edge + approach);
    const float facing = glm::dot(side, towards);
    if (facing > best_facing && map_->clear_line(start, target + side * edge)) {
      best = start;
      best_facing = facing;
    }
  }
  return best;
}

std::string MissionPlay::stuck_report(glm::vec2 at, const TractorScreen& screen) const {
  const RouteDriver* route = seat_.route();
  const glm::vec2 heading = route ? route->heading_for() : *screen.target;
  return "stuck at " + place_text(at) + " heading for " + place_text(heading) + ": " +
         screen.guide_text;
}

// Out of a mission that is lost or stuck, to the main menu, as a player gets out: the result
// panel's menu button, or the back key's pause panel and its menu button.
bool leave_for_menu(Runtime& runtime, ScreenPlayer& player) {
  if (runtime.scene_name() == "MainMenu") return true;
  const TractorScreen screen = TractorScreen::read(runtime);
  if (!screen.failed && !screen.complete) player.press_back();
  return tap_when_shown(player, "MenuButton") && in_scene(runtime, player, "MainMenu");
}

// The play button, then (once its loading screen has passed) the garage's way to the missions.
bool reach_mission_list(ScreenPlayer& player) {
  return tap_when_shown(player, "PlayButton") && tap_when_shown(player, "ToMissions");
}

// From the main menu to mission `number` by the play button, the garage and the mission list.
// A locked mission's first tap opens it (by the rewarded video); the next tap starts it.
bool choose_from_menu(Runtime& runtime, ScreenPlayer& player, int number) {
  const std::string card = "Mission" + std::to_string(number);
  if (!player.find(card) && !reach_mission_list(player)) return false;
  for (int tap = 0; tap < 2; ++tap) {
    if (!tap_when_shown(player, card)) return false;
    if (player.play_until([&] { return runtime.scene_name() == "GamePlay"; }, 2)) return true;
  }
  return false;
}

// From a won mission's panel straight to the next mission, closing the rating offer if it
// covers the panel's buttons.
bool next_from_panel(Runtime& runtime, ScreenPlayer& player) {
  const bool tapped = player.play_until(
      [&] {
        if (player.tap("NextButton")) return true;
        player.tap("CloseButton");
        return false;
      },
      screen_seconds);
  return tapped && player.play_until(
                       [&] {
                         return runtime.scene_name() == "GamePlay" &&
                                !TractorScreen::read(runtime).complete;
                       },
                       screen_seconds);
}

}  // namespace

MissionRun play_tractor_mission(Runtime& runtime, ScreenPlayer& player, PilotSeat& seat,
                                int number) {
  MissionRun run;
  run.name = "mission " + std::to_string(number);
  const auto wall_start = std::chrono::steady_clock::now();
  const double game_start = runtime.time().scaled_now;
  run.clock_seconds = TractorScreen::read(runtime).clock.value_or(0);
  seat.stop();
  MissionPlay play(runtime, player, seat);
  std::optional<std::string> ended;
  while (!ended && runtime.time().scaled_now - game_start < give_up_seconds) ended = play.step();
  player.let_go();
  seat.stop();
  run.won = ended && ended->empty();
  run.trouble = ended ? *ended : "no result after " + std::to_string(give_up_seconds) + " s";
  run.game_seconds = runtime.time().scaled_now - game_start;
  run.wall_seconds = seconds_since(wall_start);
  return run;
}

std::vector<MissionRun> play_tractor_missions(Runtime& runtime, ScreenPlayer& player,
                                              const RunReport& report) {
  auto owned = std::make_unique<PilotSeat>();
  PilotSeat& seat = *owned;
  runtime.system<VehicleInput>().replace(DriveSource::driver, std::move(owned));
  std::vector<MissionRun> runs;
  bool on_menu = true;
  for (int number = 1; number <= mission_count; ++number) {
    const bool opened =
        on_menu ? choose_from_menu(runtime, player, number) : next_from_panel(runtime, player);
    MissionRun run;
    if (opened) {
      run = play_tractor_mission(runtime, player, seat, number);
    } else {
      run.name = "mission " + std::to_string(number);
      run.trouble = on_menu ? "could not be chosen from the mission list"
                            : "the complete panel's next button did not open it";
    }
    report(run);
    runs.push_back(run);
    on_menu = !(run.won && number < mission_count && player.find("NextButton"));
    if (on_menu) leave_for_menu(runtime, player);
  }
  runtime.system<VehicleInput>().release_driver();
  return runs;
}

}  // namespace furrow::autopilot
