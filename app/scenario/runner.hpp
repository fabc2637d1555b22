#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

namespace furrow::scenario {

struct RunOptions {
  std::filesystem::path script;
  std::optional<std::filesystem::path> store;  // SQLite profile store; memory when absent
  std::filesystem::path assets;
  bool verbose = false;
};

// Plays a scenario script headless; returns the exit code (0 passed, 1 failed, 2 script error).
int run_scenario(const RunOptions& options, std::ostream& out);

}  // namespace furrow::scenario
