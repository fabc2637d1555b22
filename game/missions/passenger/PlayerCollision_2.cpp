/*
 * Holds the second route as data for the shared stop trigger code.
 */
#include "game/missions/passenger/PlayerCollision_2.hpp"

namespace furrow::game {

const stop_route& PlayerCollision_2::table() {
  // female_1drop is not in the creation list, so on_create leaves it as the scene set it.
  static const stop_route route{
      {"male_1pick", "female_1pick"},
      {
          {"Level2.1", {"male_1pick"}, {}},
          {"Level2.2", {"female_1pick"}, {"d2"}},                               // Passengerloading
          {"Level2.3", {"female_1drop"}, {"d3"}, stop_row::outcome::complete},  // Passengerloading1
      }};
  return route;
}

}  // namespace furrow::game
