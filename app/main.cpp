#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "app/scenario/runner.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/scene_file.hpp"
#include "game/game.hpp"

// The furrow program: plays the game, or plays a scenario script headless.
int main(int argc, char** argv) {
  CLI::App app{"Furrow: a tractor farming and passenger driving game"};
  furrow::scenario::RunOptions options;
  options.assets = FURROW_ASSET_DIR;
  std::string script;
  std::string store;
  app.add_option("--scenario", script, "Play this scenario script headless and check it")
      ->check(CLI::ExistingFile);
  app.add_option("--store", store,
                 "Profile store file (SQLite); a scenario uses memory without it");
  app.add_option("--assets", options.assets, "Folder of the game's scenes and resources")
      ->check(CLI::ExistingDirectory);
  app.add_flag("--verbose", options.verbose,
               "Echo each command and the game's log as a scenario runs");
  CLI11_PARSE(app, argc, argv);
  furrow::game::register_game_types(furrow::registry());

  if (!script.empty()) {
    options.script = script;
    if (!store.empty()) options.store = store;
    return furrow::scenario::run_scenario(options, std::cout);
  }
  // Until the window arrives, playing tours the game headless with the demo scenario.
  auto demo = options.assets / "demo.play";
  if (!std::filesystem::exists(demo)) {
    std::cout
        << "Furrow has no scenes to play yet. Scenario scripts run with: furrow --scenario FILE\n";
    return 0;
  }
  std::cout << "Furrow plays headless until its window arrives: a tour of " << demo.string()
            << "\n";
  options.script = demo;
  options.verbose = true;
  return furrow::scenario::run_scenario(options, std::cout);
}
