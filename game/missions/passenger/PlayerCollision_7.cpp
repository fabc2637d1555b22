/*
 * Holds the seventh route, which also serves as the source of the eighth.
 */
#include "game/missions/passenger/PlayerCollision_7.hpp"

namespace furrow::game {

// Tags are compared exactly, and PlayerCollision_8 looks up these same spellings, so change both
// together.
const stop_route& PlayerCollision_7::table() {
  static const stop_route route{
      {"m1", "m2", "f1", "f2"},
      {
          {"FLevel2", {"f1"}, {}},
          {"FLevel2.1", {"m1"}, {"d"}},                                  // Passengerloading
          {"FLevel2.2", {"f2", "m2"}, {"d1"}},                           // Passengerloading1
          {"Flevel2.3", {}, {"d2", "d3"}, stop_row::outcome::complete},  // Passengerloading2
      }};
  return route;
}

}  // namespace furrow::game
