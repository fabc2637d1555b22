#pragma once

#include "engine/ui/input.hpp"
#include "game/game_fixture.hpp"

namespace furrow::game {

// A game process on the test assets with the game's classes registered.
class VehicleFixture : public TestAssetsFixture {
 protected:
  // A frame whose input step delivers a tap at screen fractions (x, y).
  void tap_frame(float x, float y) {
    rt->system<Input>().tap({x, y});
    frames(1);
  }
};

}  // namespace furrow::game
