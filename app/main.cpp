/*
 * Turns the command line into one run of the program and makes that run's result the exit code.
 * Arguments are parsed into locals, the class registry is filled, and the first mode that applies
 * wins: listing classes, checking texts, autoplay, a headless scenario, and last the headless demo
 * or the window. Assets, store and channel are gathered in RunOptions and copied into the options
 * type of the later modes. When no window can be opened, plain play falls back to the headless
 * demo, while a screenshot or a windowed autoplay ends with code 3.
 */
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "app/autoplay.hpp"
#include "app/check_text.hpp"
#include "app/describe.hpp"
#include "app/scenario/runner.hpp"
#include "app/windowed.hpp"
#include "engine/core/log.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/engine.hpp"
#include "engine/render/window.hpp"
#include "engine/ui/ui_painter.hpp"
#include "game/game.hpp"

namespace {

// Tours the game headless with the demo scenario, for machines without a display; `why` says
// why to the player.
int play_headless_demo(furrow::scenario::RunOptions options, const std::string& why) {
  auto demo = options.assets / "demo.play";
  // Having no demo script is not an error: the player gets a hint on the command line use and the
  // program exits with 0.
  if (!std::filesystem::exists(demo)) {
    std::cout
        << "Furrow has no scenes to play. Scenario scripts run with: furrow --scenario FILE\n";
    return 0;
  }
  std::cout << why << "Furrow tours the game headless with " << demo.string() << "\n";
  options.script = demo;
  options.verbose = true;
  return furrow::scenario::run_scenario(options, std::cout);
}

}  // namespace

// The furrow program: plays the game in a window, plays a scenario script headless, or takes a
// screenshot of the game (after a scenario, when one is given).
int main(int argc, char** argv) {
  // Each option below is bound to a local by reference, so the locals hold their defaults until
  // CLI11_PARSE has run and must outlive it.
  CLI::App app{"Furrow: a tractor farming and passenger driving game"};
  furrow::scenario::RunOptions options;
  options.assets = FURROW_ASSET_DIR;
  std::string script;
  std::string store;
  std::string screenshot;
  double after = 0;
  std::vector<int> size{1280, 720};
  bool headless = false;
  bool phone = false;
  bool gles = false;
  app.add_option("--scenario", script,
                 "Play this scenario script headless and check it (with --screenshot: in the "
                 "window, before the picture is taken)")
      ->check(CLI::ExistingFile);
  app.add_option("--store", store,
                 "Profile store file (SQLite); a scenario or screenshot uses memory without it");
  app.add_option("--assets", options.assets, "Folder of the game's scenes and resources")
      ->check(CLI::ExistingDirectory);
  app.add_flag("--verbose", options.verbose,
               "Echo each command and the game's log as a scenario runs");
  app.add_option("--screenshot", screenshot, "Render in a window and write a PNG of it here");
  app.add_option("--after", after, "Seconds of play before the screenshot")
      ->check(CLI::NonNegativeNumber);
  // Exactly two values are demanded and the default holds two, so size.at(0) and size.at(1)
  // further down cannot throw.
  app.add_option("--size", size, "Window width and height in pixels")->expected(2);
  app.add_flag("--headless", headless, "Tour the game headless even when a display is present");
  app.add_flag("--phone", phone,
               "Play as on a phone: Android with the development host, whose rewarded videos "
               "are a stand-in to watch or close");
  app.add_flag("--gles", gles, "Draw in an OpenGL ES 3.0 context made through EGL, as on a phone");
  std::string described;
  // The class name may be left out, so an empty `described` does not tell whether the option was
  // given; count() on the kept pointer does. The same goes for --autoplay.
  auto* describe = app.add_option("--describe", described,
                                  "List each registered class's fields and operations (or only "
                                  "those of the class named) and exit")
                       ->expected(0, 1);
  bool check_text = false;
  app.add_flag("--check-text", check_text,
               "Check every label's language key, the language file's lines and its characters "
               "against the font, and exit (0 when nothing is found)");
  std::string channel;
  app.add_option("--channel", channel,
                 "The distribution channel the development host answers (default: the bridge's "
                 "own, \"xiaomi\"; \"overseas\" plays in English)");
  bool stats = false;
  app.add_flag("--stats", stats,
               "Draw frame figures over the game: frames per second, frame time (median and 99th "
               "percentile), draw calls, triangles, time in simulation, rendering and GUI");
  std::string stats_log;
  app.add_option("--stats-log", stats_log, "Write the frame figures here, one line a second");
  furrow::AutoplayOptions autoplay;
  auto* autoplay_option =
      app.add_option("--autoplay", autoplay.which,
                     "Let the autopilot play from a fresh profile (tractor, passenger or all), "
                     "headless; exit 0 only when it wins every mission")
          ->expected(0, 1);
  bool window = false;
  app.add_flag("--window", window, "With --autoplay: show the run in a window at play speed");
  // The macro returns from main by itself on a bad argument or after --help, so nothing below runs
  // then.
  CLI11_PARSE(app, argc, argv);
  // Both registrations come before every mode, since --describe reads the registry directly and
  // would otherwise find no game classes in it.
  furrow::register_engine_types(furrow::registry());
  furrow::game::register_game_types(furrow::registry());
  if (describe->count() > 0)
    return furrow::describe_classes(furrow::registry(), described, std::cout, std::cerr);
  if (check_text) return furrow::report_texts(options.assets, furrow::ui_font_file, std::cout);
  // Left unset when the option is absent, so that the bridge's own channel stays in force rather
  // than an empty one.
  if (!channel.empty()) options.channel = channel;

  if (!store.empty()) options.store = store;
  if (autoplay_option->count() > 0) {
    // A bare --autoplay means every mode: "--autoplay" runs "all", "--autoplay tractor" only that
    // one.
    if (autoplay.which.empty()) autoplay.which = "all";
    autoplay.store = options.store;
    autoplay.assets = options.assets;
    autoplay.channel = options.channel;
    if (!window) return furrow::run_autoplay(autoplay, std::cout);
    try {
      return furrow::run_autoplay_windowed(autoplay, {size.at(0), size.at(1)}, std::cout);
    } catch (const furrow::WindowError& e) {
      std::cerr << "furrow: --window needs a display (try xvfb-run): " << e.what() << "\n";
      return 3;
    }
  }
  // With --screenshot the script is not run here; it goes into WindowedRun below and is played in
  // the window before the picture.
  if (!script.empty() && screenshot.empty()) {
    options.script = script;
    return furrow::scenario::run_scenario(options, std::cout);
  }
  // Playing (not a screenshot) keeps a log file, so that what went wrong can be found later.
  if (screenshot.empty()) {
    furrow::start_log_file(furrow::state_folder());
  } else {
    furrow::log().set_errors_to_stderr(true);
  }
  furrow::WindowedRun run;
  run.assets = options.assets;
  run.verbose = options.verbose;
  run.channel = options.channel;
  run.stats = stats;
  if (!stats_log.empty()) run.stats_log = stats_log;
  run.size = {size.at(0), size.at(1)};
  run.phone = phone;
  run.gles = gles;
  // The store is passed on only when named, so that WindowedRun's own default holds otherwise.
  if (!store.empty()) run.store = store;
  if (!script.empty()) run.scenario = script;
  if (!screenshot.empty()) {
    run.screenshot = screenshot;
    run.after_seconds = after;
  }
  // A screenshot needs a window, so --headless has no effect beside it.
  if (headless && !run.screenshot) return play_headless_demo(options, "");
  try {
    return furrow::play_windowed(run, std::cout);
  } catch (const furrow::WindowError& e) {
    if (run.screenshot) {
      std::cerr << "furrow: a screenshot needs a display (try xvfb-run): " << e.what() << "\n";
      return 3;
    }
    // Plain play still gives the player something without a display; the window's error text
    // becomes the opening of the demo's message.
    return play_headless_demo(options, std::string("No window (") + e.what() + "): ");
  } catch (const std::exception& e) {
    // Whatever else goes wrong ends the program with a line that says what, never by abort.
    std::cerr << "furrow: " << e.what() << "\n";
    return 1;
  }
}
