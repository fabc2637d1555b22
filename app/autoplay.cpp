/*
 * Plays the chosen entries from launch to result in one runtime, and reports them as text and an
 * exit code. A run first picks its entries, then builds the runtime, sets up the host and passes
 * the launch scenes; only then do the entries play, one after another, with the same runtime and
 * player. Each finished mission goes to the report callback at once, and the collected runs come
 * back for the closing table. Failures to start travel as exceptions, which the command-line entry
 * turns into messages and codes.
 */
#include "app/autoplay.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "app/autopilot/screen_player.hpp"
#include "app/autopilot/tractor_missions.hpp"
#include "app/scenario/runner.hpp"
#include "engine/core/runtime.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/engine.hpp"
#include "engine/platform/host_activity.hpp"
#include "engine/platform/platform.hpp"
#include "engine/store/profile_store.hpp"

namespace furrow {

namespace {

using autopilot::MissionRun;

constexpr double launch_seconds = 15;  // the health notice and the menu's own start

// The clock is cut to whole seconds, so 90.7 shows as "90 s", and a clock of 0 shows as "-".
std::string run_line(const MissionRun& run) {
  char line[160];
  const std::string clock =
      run.clock_seconds > 0 ? std::to_string(static_cast<int>(run.clock_seconds)) + " s" : "-";
  std::snprintf(line, sizeof line, "%-10s %-4s %7.1f s of %-6s %7.3f s wall", run.name.c_str(),
                run.won ? "won" : "lost", run.game_seconds, clock.c_str(), run.wall_seconds);
  std::string text = line;
  // Added outside the fixed buffer, so a long reason isn't cut off.
  if (!run.won) text += "  " + run.trouble;
  return text;
}

// The game time total includes lost runs; the wall time is passed in, as it also covers the launch
// and the steps between missions.
void print_table(const std::vector<MissionRun>& runs, double wall, std::ostream& out) {
  int won = 0;
  double game = 0;
  for (const MissionRun& run : runs) {
    won += run.won ? 1 : 0;
    game += run.game_seconds;
  }
  out << "\nmission    result    game time          wall time\n";
  for (const MissionRun& run : runs) out << run_line(run) << "\n";
  char total[160];
  std::snprintf(total, sizeof total, "%d of %zu won, %.1f s of game time in %.3f s wall\n", won,
                runs.size(), game, wall);
  out << total;
}

// The pointers stay good after the return because the entries live in a static vector. An unknown
// name gives an empty list, which the caller turns into an error.
std::vector<const AutoplayEntry*> chosen(const std::string& which) {
  std::vector<const AutoplayEntry*> entries;
  for (const AutoplayEntry& entry : autoplay_entries()) {
    if (which == "all" || which == entry.name) entries.push_back(&entry);
  }
  return entries;
}

// A phone's host, whose rewarded videos play to the end: the passenger routes after the first
// open by a video, as they do for a player.
void act_as_phone_host(Runtime& runtime) {
  // The receiver comes from the runtime's scene list, so the runtime must be built with its assets
  // before this is called.
  auto host = std::make_shared<DevelopmentHost>();
  host->set_receiver(runtime.scene_list().host_receiver);
  host->set_reward(true);
  runtime.system<Platform>().set_android(true);
  runtime.system<Platform>().set_host(host);
}

}  // namespace

const std::vector<AutoplayEntry>& autoplay_entries() {
  static const std::vector<AutoplayEntry> entries{
      {"tractor", autopilot::play_tractor_missions},
      {"passenger", autopilot::play_passenger_routes},
  };
  return entries;
}

std::vector<MissionRun> autoplay_runs(const AutoplayOptions& options,
                                      const autopilot::RunReport& report) {
  // Checked before the store is opened or a runtime built, so a mistyped name costs nothing.
  const std::vector<const AutoplayEntry*> entries = chosen(options.which);
  if (entries.empty()) {
    std::string known;
    for (const AutoplayEntry& entry : autoplay_entries()) known += std::string(entry.name) + " ";
    throw std::invalid_argument("--autoplay knows no '" + options.which + "'; it plays " + known +
                                "or all");
  }
  // With a store path, progress is read from and written to that database; without one, the run
  // gets a memory store.
  std::shared_ptr<ProfileStore> store =
      options.store ? open_sqlite_store(*options.store) : make_memory_store();
  Runtime runtime(store, options.assets, install_engine);
  if (options.channel) scenario::use_channel(runtime, *options.channel);
  act_as_phone_host(runtime);
  autopilot::ScreenPlayer player(runtime);
  // Called before start, so the callback can still set the runtime up ahead of the first scene.
  if (options.on_launch) options.on_launch(runtime);
  if (options.after_frame) player.set_after_frame([&] { options.after_frame(runtime); });
  // The first scene opens at once; the start-up check then shows the health notice, which
  // gives way to the main menu by itself.
  runtime.start();
  const auto reached = [&](const char* scene) {
    return player.play_until([&] { return runtime.scene_name() == scene; }, launch_seconds);
  };
  // The order matters: the menu is waited for only once the notice has been seen, and each wait
  // has its own 15 seconds.
  if (!reached("health") || !reached("MainMenu")) {
    throw std::runtime_error("the game did not pass its health notice to the main menu (it is on " +
                             runtime.scene_name() + ")");
  }
  std::vector<MissionRun> runs;
  // A later entry begins on whatever screen the one before it left, with the same store.
  for (const AutoplayEntry* entry : entries) {
    for (MissionRun& run : entry->play(runtime, player, report)) runs.push_back(std::move(run));
  }
  return runs;
}

int run_autoplay(const AutoplayOptions& options, std::ostream& out) {
  const auto wall_start = std::chrono::steady_clock::now();
  std::vector<MissionRun> runs;
  try {
    // Each line is flushed as its mission ends, so a long run shows its progress and the lines
    // already written remain if a later step throws.
    runs =
        autoplay_runs(options, [&](const MissionRun& run) { out << run_line(run) << std::endl; });
  } catch (const std::invalid_argument& e) {
    out << "furrow: " << e.what() << "\n";
    // A bad choice of entry exits with 2, apart from the 1 for a failed launch or a lost mission.
    // It needs its own handler, since invalid_argument doesn't derive from runtime_error.
    return 2;
  } catch (const std::runtime_error& e) {
    out << "furrow: " << e.what() << "\n";
    return 1;
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
  print_table(runs, wall, out);
  // A single lost or unopened mission is enough for exit code 1.
  const bool all_won =
      std::all_of(runs.begin(), runs.end(), [](const MissionRun& run) { return run.won; });
  return all_won ? 0 : 1;
}

}  // namespace furrow
