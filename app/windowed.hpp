#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include <glm/glm.hpp>

namespace furrow {

class Runtime;

// How the furrow program shows the game in a window.
struct WindowedRun {
  std::filesystem::path assets;
  std::optional<std::filesystem::path> store;  // SQLite profile store
  glm::ivec2 size{1280, 720};
  bool verbose = false;
  // The distribution channel the development host answers, in place of the bridge's own.
  std::optional<std::string> channel;
  // Frame figures: drawn over the game, and written once a second to a file.
  bool stats = false;
  std::optional<std::filesystem::path> stats_log;
  // Screenshots: after `after_seconds` of play (following the scenario, when one is given), the
  // window's picture is written here and the program ends.
  std::optional<std::filesystem::path> screenshot;
  double after_seconds = 0;
  std::optional<std::filesystem::path> scenario;
  // Play as on a phone: the platform answers Android, the development host answers the channel
  // bridge for `channel` ("xiaomi" when none is given), and each rewarded video is a stand-in the
  // player watches or closes.
  bool phone = false;
  // Draw in an OpenGL ES 3.0 context made through EGL, as the phone does.
  bool gles = false;
  // Runs once the game process exists, before it starts (the phone attaches its host here).
  std::function<void(Runtime&)> on_launch;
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
