#include <CLI/CLI.hpp>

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
  app.add_flag("--verbose", options.verbose, "Echo the game's log while a scenario runs");
  CLI11_PARSE(app, argc, argv);
  furrow::game::register_game_types(furrow::registry());

  if (!script.empty()) {
    options.script = script;
    if (!store.empty()) options.store = store;
    return furrow::scenario::run_scenario(options, std::cout);
  }
  if (furrow::SceneList::load(options.assets).size() == 0) {
    std::cout << "Furrow has no scenes to play yet: the game's scenes arrive with the main menu "
                 "and the missions. Scenario scripts already run: furrow --scenario FILE\n";
    return 0;
  }
  std::cout << "Furrow's window arrives in a later version; play scenario scripts with "
               "furrow --scenario FILE\n";
  return 0;
}
