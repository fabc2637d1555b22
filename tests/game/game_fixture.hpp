#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/data/assets.hpp"
#include "engine/data/registry.hpp"
#include "game/game.hpp"
#include "support/runtime_fixture.hpp"

namespace furrow::game {

// A game process with the game's classes registered, on the game's own assets unless the test
// names others (the test assets, for behaviours tried on small scenes built in the test).
class GameFixture : public furrow::testing::RuntimeFixture {
 protected:
  explicit GameFixture(std::string assets = FURROW_ASSET_DIR) : RuntimeFixture(std::move(assets)) {
    register_game_types(registry());
    relaunch();  // now with the game's process-wide values registered, and so zeroed
  }

  // Opens a scene of the game. The first load of a process runs the start-up check, which asks
  // for the health notice; loading again settles on this scene.
  void open_scene(const std::string& name) {
    load_now(name);
    load_now(name);
  }

  // Puts a behaviour on a new object and sets its fields before the object wakes, as a scene
  // file does.
  template <class T>
  Ref<T> place(const std::string& name, const std::function<void(T&)>& setup = {}) {
    ObjectRef holder = rt->create_object(name);
    holder->set_active(false);
    T& made = rt->add_component<T>(*holder);
    if (setup) setup(made);
    holder->set_active(true);
    return Ref<T>(made);
  }

  // A trigger contact of `who` with a new object "Volume <tag>" tagged `tag`.
  void touch(ObjectRef who, const std::string& tag) {
    ObjectRef volume = rt->create_object("Volume " + tag);
    volume->set_tag(tag);
    rt->trigger_contact(who, volume);
  }

  // A texture that only has a name, for telling which one a material shows.
  static TextureRef texture(const std::string& name) {
    auto made = std::make_shared<Texture>();
    made->name = name;
    return made;
  }
};

// A game process on the test assets, for behaviours tried on small scenes built in the test.
class TestAssetsFixture : public GameFixture {
 protected:
  TestAssetsFixture() : GameFixture(furrow::testing::test_assets) {}
};

}  // namespace furrow::game
