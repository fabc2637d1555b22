#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/autopilot/mission_run.hpp"

namespace furrow {

// One player of the autopilot: a name to ask for it by and the missions it plays.
struct AutoplayEntry {
  const char* name;
  std::vector<autopilot::MissionRun> (*play)(Runtime&, autopilot::ScreenPlayer&,
                                             const autopilot::RunReport&);
};

// Every player the autopilot has, in the order `all` plays them.
const std::vector<AutoplayEntry>& autoplay_entries();

struct AutoplayOptions {
  std::string which = "all";  // an entry's name, or "all"
  std::optional<std::filesystem::path>
      store;  // SQLite profile store; a fresh one in memory when absent
  std::filesystem::path assets;
  std::optional<std::string> channel;  // the development host's channel, as for scenarios
  // For a run shown in a window: called with the game process once it is made, and after each
  // frame played. Headless runs leave them empty.
  std::function<void(Runtime&)> on_launch;
  std::function<void(Runtime&)> after_frame;
};

// Launches the game headless as the platform does, passes the health notice and lets the
// players that `which` names play, reporting each mission as it ends. Throws
// std::invalid_argument when `which` names no player, std::runtime_error when the game does not
// reach its main menu.
std::vector<autopilot::MissionRun> autoplay_runs(const AutoplayOptions& options,
                                                 const autopilot::RunReport& report);

// `autoplay_runs` with a line per mission as it ends and a table at the close; 0 when every
// mission was won, 1 when one was not (or the game did not start), 2 when `which` names no
// player.
int run_autoplay(const AutoplayOptions& options, std::ostream& out);

// `run_autoplay` shown in a window of `size` pixels at play speed; closing the window ends the
// run (exit 1). Throws WindowError when no window can be opened.
int run_autoplay_windowed(AutoplayOptions options, glm::ivec2 size, std::ostream& out);

}  // namespace furrow
