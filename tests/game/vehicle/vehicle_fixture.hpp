#pragma once

#include <functional>
#include <string>

#include "engine/data/registry.hpp"
#include "engine/ui/input.hpp"
#include "game/game.hpp"
#include "support/runtime_fixture.hpp"

namespace furrow::game {

// A game process on the test assets with the game's classes registered. `place` puts a
// behaviour on a new object and sets its fields before the object wakes, as a scene file does.
class VehicleFixture : public furrow::testing::RuntimeFixture {
 protected:
  VehicleFixture() {
    register_game_types(registry());
    relaunch();
  }

  template <class T>
  Ref<T> place(const std::string& name, const std::function<void(T&)>& setup = {}) {
    ObjectRef holder = rt->create_object(name);
    holder->set_active(false);
    T& made = rt->add_component<T>(*holder);
    if (setup) setup(made);
    holder->set_active(true);
    return Ref<T>(made);
  }

  // A frame whose input step delivers a tap at screen fractions (x, y).
  void tap_frame(float x, float y) {
    rt->system<Input>().tap({x, y});
    frames(1);
  }
};

}  // namespace furrow::game
