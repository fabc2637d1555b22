/*
 * Holds the ninth route as a table written out in full, independent of the eighth.
 */
#include "game/missions/passenger/PlayerCollision_9.hpp"

namespace furrow::game {

const stop_route& PlayerCollision_9::table() {
  // m3 and m4 are released at "s", and the indicators d4 and d5 follow at "FLevel3", the next row.
  static const stop_route route{
      {"m3", "m4", "m1", "m2", "f1", "f2"},
      {
          {"s", {"m3", "m4"}, {}},
          {"FLevel3", {"f1"}, {"d4", "d5"}},                             // Passengerloading3
          {"FLevel3.1", {"m1"}, {"d"}},                                  // Passengerloading
          {"FLevel3.2", {"f2", "m2"}, {"d1"}},                           // Passengerloading1
          {"FLevel3.3", {}, {"d2", "d3"}, stop_row::outcome::complete},  // Passengerloading2
      }};
  return route;
}

}  // namespace furrow::game
