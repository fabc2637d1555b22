/*
 * Holds the sixth route as data for the shared stop trigger code.
 */
#include "game/missions/passenger/PlyerCollision_6.hpp"

namespace furrow::game {

const stop_route& PlyerCollision_6::table() {
  // The last row lists no walkers; its indicator d1 lets the timed sequences start.
  static const stop_route route{
      {"m1", "f1"},
      {
          {"FLevel1", {"m1"}, {}},
          {"FLevel1.1", {"f1"}, {"d"}},                            // Passengerloading
          {"FLevel1.2", {}, {"d1"}, stop_row::outcome::complete},  // Passengerloading1
      }};
  return route;
}

}  // namespace furrow::game
