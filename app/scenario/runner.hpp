#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace furrow {
class Runtime;
}

namespace furrow::scenario {

struct RunOptions {
  std::filesystem::path script;
  std::optional<std::filesystem::path> store;  // SQLite profile store; memory when absent
  std::filesystem::path assets;
  bool verbose = false;
  // The distribution channel the development host answers, in place of the bridge's own.
  std::optional<std::string> channel;
  // For runs shown in a window: called with each new game process once it is set up, and after
  // each frame played. Headless runs leave them empty.
  std::function<void(Runtime&)> on_launch;
  std::function<void(Runtime&)> after_frame;
  // Called with the game process, if one runs, once the script has run to its end.
  std::function<void(Runtime&)> on_end;
};

// Makes the channel bridge of `runtime`'s process answer `channel` as the channel identifier (the
// development host's channel: "overseas" plays in English); call before the process launches.
void use_channel(Runtime& runtime, const std::string& channel);

// Plays a scenario script headless; returns the exit code (0 passed, 1 failed, 2 script error).
int run_scenario(const RunOptions& options, std::ostream& out);

}  // namespace furrow::scenario
