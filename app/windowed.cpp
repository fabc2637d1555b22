#include "app/windowed.hpp"

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/frame_stats.hpp"
#include "app/game_window.hpp"
#include "app/phone.hpp"
#include "app/scenario/runner.hpp"
#include "engine/core/runtime.hpp"
#include "engine/data/field_codec.hpp"
#include "engine/engine.hpp"
#include "engine/platform/host_activity.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/gl_renderer.hpp"
#include "engine/store/profile_store.hpp"
#include "engine/ui/input.hpp"

namespace furrow {

namespace {

constexpr double screenshot_step = 1.0 / 60;
constexpr double longest_step = 0.1;          // a stall (a window drag) is not a leap in game time
constexpr Uint32 error_screen_pause_ms = 30;  // the error screen does not change: no need to hurry

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Plays and shows the game's frames in the window; with figures asked for, it measures each
// frame, draws the figures over the game and writes them to the log once a second.
class FramePlayer {
 public:
  FramePlayer(const WindowedRun& run, GameWindow& window) : window_(window), overlay_(run.stats) {
    if (run.stats_log) {
      log_.emplace(*run.stats_log);
      if (!*log_) throw std::runtime_error("cannot write " + run.stats_log->string());
    }
  }

  // The window's events, then `step` seconds of the game and its picture shown; a game that is
  // away, or under a stand-in video, takes the window's own turn (no game frame, no figures).
  GameWindow::Turn play(Runtime& runtime, double step) {
    const auto start = std::chrono::steady_clock::now();
    window_.pump();
    if (window_.suspended()) return window_.turn(runtime, step);
    runtime.frame(step);
    const double stepped = seconds_since(start);
    window_.paint(overlay());
    const double painted = seconds_since(start);
    window_.present();
    record(stepped, painted, seconds_since(start));
    return GameWindow::Turn::frame;
  }

  // The picture of a frame the scenario runner played.
  void show() {
    window_.paint(overlay());
    window_.present();
  }

  void write_screenshot(const std::filesystem::path& file, std::ostream& out) {
    window_.paint(overlay());
    write_png(window_.window().read_pixels(), file.string());
    window_.present();
    out << "screenshot written to " << file.string() << "\n";
  }

  // Runs `seconds` of game time in fixed steps, showing each frame.
  void run_for(Runtime& runtime, double seconds) {
    auto frames = static_cast<int>(std::lround(seconds / screenshot_step));
    for (int i = 0; i < frames; ++i) play(runtime, screenshot_step);
  }

 private:
  std::vector<std::string> overlay() const {
    return overlay_ ? stats_.lines() : std::vector<std::string>{};
  }

  void record(double stepped, double painted, double whole) {
    FrameSample sample;
    sample.frame = whole;
    const GlRenderer* renderer = window_.renderer();
    const double drawing = renderer ? renderer->stats().draw_seconds : 0;
    sample.simulation = stepped - drawing;
    sample.rendering = drawing + (whole - painted);
    sample.gui = painted - stepped;
    if (renderer) {
      sample.draw_calls = renderer->stats().draw_calls;
      sample.triangles = renderer->stats().triangles;
    }
    stats_.add(sample);
    if (!log_) return;
    if (auto line = stats_.log_line()) *log_ << *line << std::endl;
  }

  GameWindow& window_;
  bool overlay_;
  std::optional<std::ofstream> log_;
  FrameStats stats_;
};

int screenshot_of_scenario(const WindowedRun& run, GameWindow& window, std::ostream& out) {
  FramePlayer player(run, window);
  scenario::RunOptions options;
  options.script = *run.scenario;
  options.store = run.store;
  options.assets = run.assets;
  options.verbose = run.verbose;
  options.channel = run.channel;
  options.on_launch = [&](Runtime& runtime) {
    glm::ivec2 screen = runtime.screen_size();
    if (screen != window.window().size()) window.window().resize(screen);
    window.attach(runtime, false);
    runtime.system<Platform>().set_screen_size(screen);
  };
  options.after_frame = [&](Runtime&) {
    window.pump();
    player.show();
  };
  options.on_end = [&](Runtime& runtime) {
    player.run_for(runtime, run.after_seconds);
    player.write_screenshot(*run.screenshot, out);
  };
  int code = scenario::run_scenario(options, out);
  window.detach();
  return code;
}

// Shows why the game cannot start until the player closes the window (or, for a screenshot,
// takes the picture of it at once); the program then ends with `broken_files_exit`.
int show_start_error(const WindowedRun& run, GameWindow& window, const std::string& error,
                     std::ostream& out) {
  std::cerr << "furrow: the game cannot start: " << error << "\n";
  const std::string title = "Furrow cannot start: a game file is broken";
  if (run.screenshot) {
    window.paint_error(title, error);
    write_png(window.window().read_pixels(), run.screenshot->string());
    window.present();
    out << "screenshot written to " << run.screenshot->string() << "\n";
    return broken_files_exit;
  }
  const std::string detail = error + "\n\nClose the window to quit.";
  while (!window.close_requested()) {
    window.pump();
    window.paint_error(title, detail);
    window.present();
    SDL_Delay(error_screen_pause_ms);
  }
  return broken_files_exit;
}

int play(const WindowedRun& run, GameWindow& window, std::ostream& out) {
  // A screenshot shows what a new player sees, unless a store is given.
  std::shared_ptr<ProfileStore> store;
  if (run.store) {
    store = open_sqlite_store(*run.store);
  } else if (run.screenshot) {
    store = make_memory_store();
  } else {
    store = open_sqlite_store(default_store_path());
  }
  std::unique_ptr<Runtime> made;
  try {
    made = std::make_unique<Runtime>(store, run.assets, install_engine);
  } catch (const DataError& e) {
    return show_start_error(run, window, e.what(), out);
  }
  Runtime& runtime = *made;
  if (run.channel) scenario::use_channel(runtime, *run.channel);
  window.attach(runtime, !run.screenshot);
  FramePlayer player(run, window);
  std::shared_ptr<DevelopmentHost> host;
  if (run.on_launch) run.on_launch(runtime);
  if (run.phone) {
    const std::string channel = run.channel.value_or("xiaomi");
    host = act_as_phone(runtime, window.video(), channel);
    out << "playing as a phone on channel '" << channel
        << "': rewarded videos are stand-ins; closed early, they grant nothing\n";
  }
  runtime.start();
  if (runtime.scene_position() < 0) {
    window.detach();
    return show_start_error(run, window, runtime.load_error(), out);
  }
  if (run.screenshot) {
    player.run_for(runtime, run.after_seconds);
    player.write_screenshot(*run.screenshot, out);
    window.detach();
    return 0;
  }
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!runtime.system<Platform>().quit_requested()) {
    Uint64 now = SDL_GetPerformanceCounter();
    double step = std::min(static_cast<double>(now - last) / ticks, longest_step);
    last = now;
    if (player.play(runtime, step) == GameWindow::Turn::away) {
      // Nothing to draw until an event (focus back) arrives; the wait is no step of game time.
      SDL_WaitEventTimeout(nullptr, 100);
      last = SDL_GetPerformanceCounter();
    }
  }
  window.detach();
  return 0;
}

}  // namespace

std::filesystem::path default_store_path() {
  std::filesystem::path base;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    base = data;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = ".";
  }
  std::filesystem::create_directories(base / "furrow");
  return base / "furrow" / "profile.sqlite";
}

std::filesystem::path state_folder() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state)
    return std::filesystem::path(state) / "furrow";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "state" / "furrow";
  return "furrow-state";
}

std::filesystem::path start_log_file(const std::filesystem::path& folder) {
  constexpr int kept_runs = 3;  // this run's log and the two before it
  constexpr std::size_t max_log_bytes = 1 << 20;
  log().set_errors_to_stderr(true);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const auto numbered = [&](int run) {
    return folder / (run == 0 ? "furrow.log" : "furrow.log." + std::to_string(run));
  };
  std::filesystem::remove(numbered(kept_runs - 1), error);
  for (int run = kept_runs - 2; run >= 0; --run) {
    std::filesystem::rename(numbered(run), numbered(run + 1), error);
  }
  if (!log().write_to_file(numbered(0), max_log_bytes)) {
    log().error("the log file " + numbered(0).string() + " cannot be written");
    return {};
  }
  return numbered(0);
}

int play_windowed(const WindowedRun& run, std::ostream& out) {
  Window::Options options;
  options.size = run.size;
  options.vsync = !run.screenshot;
  if (run.gles) options.api = GlApi::gles30;
  GameWindow window(options, run.assets);
  if (run.screenshot && run.scenario) return screenshot_of_scenario(run, window, out);
  return play(run, window, out);
}

}  // namespace furrow
