#pragma once

#include <memory>
#include <string>

#include "engine/data/registry.hpp"
#include "engine/engine.hpp"
#include "game/game.hpp"
#include "support/runtime_fixture.hpp"

namespace furrow::game {

// A game process on the game's own assets, with the game's classes registered.
class GameFixture : public furrow::testing::RuntimeFixture {
 protected:
  GameFixture() {
    register_game_types(registry());
    new_game_process();
  }

  // Ends the current game process and starts a new one on the same profile store.
  void new_game_process() {
    rt.reset();
    rt = std::make_unique<Runtime>(store, FURROW_ASSET_DIR, install_engine);
  }

  // Opens a scene of the game. The first load of a process runs the start-up check, which asks
  // for the health notice; loading again settles on this scene.
  void open_scene(const std::string& name) {
    load_now(name);
    load_now(name);
  }
};

}  // namespace furrow::game
