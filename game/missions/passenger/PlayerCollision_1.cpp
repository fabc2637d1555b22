#include "game/missions/passenger/PlayerCollision_1.hpp"

namespace furrow::game {

const stop_route& PlayerCollision_1::table() {
  static const stop_route route{
      {"male"},
      {
          {"level1start", {"male"}, {}},
          // The indicator shows before the walker is released; Passengerloading removes it.
          {"level1end", {"drop"}, {"d"}, stop_row::outcome::complete, /*indicators_first=*/true},
          {"fl", {}, {}, stop_row::outcome::fail},
      },
      /*loading_wait=*/3};
  return route;
}

}  // namespace furrow::game
