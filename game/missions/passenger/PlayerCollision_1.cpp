#include "game/missions/passenger/PlayerCollision_1.hpp"

namespace furrow::game {

const stop_route& PlayerCollision_1::table() {
  static const stop_route route{
      {"male"},
      {
          {"level1start", {"male"}, {}},
          {"level1end", {"drop"}, {"d"}, stop_row::outcome::complete, true},  // Passengerloading
          {"fl", {}, {}, stop_row::outcome::fail},
      },
      3};
  return route;
}

}  // namespace furrow::game
