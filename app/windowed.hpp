#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

#include <glm/glm.hpp>

namespace furrow {

// How the furrow program shows the game in a window.
struct WindowedRun {
  std::filesystem::path assets;
  std::optional<std::filesystem::path> store;  // SQLite profile store
  glm::ivec2 size{1280, 720};
  bool verbose = false;
  // Screenshots: after `after_seconds` of play (following the scenario, when one is given), the
  // window's picture is written here and the program ends.
  std::optional<std::filesystem::path> screenshot;
  double after_seconds = 0;
  std::optional<std::filesystem::path> scenario;
};

// The default profile store of windowed play: $XDG_DATA_HOME/furrow/profile.sqlite, else under
// ~/.local/share.
std::filesystem::path default_store_path();

// The folder of the game's state: $XDG_STATE_HOME/furrow, else ~/.local/state/furrow.
std::filesystem::path state_folder();

// Starts this run's log file, furrow.log in `folder`, keeping the last runs' logs as
// furrow.log.1 and furrow.log.2 (older ones go); each is cut off at a megabyte. Error lines also
// go to standard error. Returns the file, or "" when it cannot be written.
std::filesystem::path start_log_file(const std::filesystem::path& folder);

// The exit code of a windowed run whose scene list or first scene could not be loaded.
inline constexpr int broken_files_exit = 4;

// Plays the game in a window until it is closed or the game quits, or takes a screenshot.
// Returns the exit code; throws WindowError when no window can be opened.
int play_windowed(const WindowedRun& run, std::ostream& out);

}  // namespace furrow
