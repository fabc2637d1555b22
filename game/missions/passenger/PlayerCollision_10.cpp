/*
 * Holds the tenth route as a full table of its own, so edits to the ninth route do not carry over.
 */
#include "game/missions/passenger/PlayerCollision_10.hpp"

namespace furrow::game {

const stop_route& PlayerCollision_10::table() {
  // Unlike in the ninth route, "FLevel3.3" releases m5 and does not end the route; only "stopf"
  // carries the complete outcome.
  static const stop_route route{
      {"m3", "m4", "m1", "m2", "f1", "f2", "m5", "m6", "f3"},
      {
          {"s", {"m3", "m4"}, {}},
          {"FLevel3", {"f1"}, {"d4", "d5"}},                         // Passengerloading0
          {"FLevel3.1", {"m1"}, {"d"}},                              // Passengerloading
          {"FLevel3.2", {"f2", "m2"}, {"d1"}},                       // Passengerloading1
          {"FLevel3.3", {"m5"}, {"d2", "d3"}},                       // Passengerloading2
          {"stop", {"f3", "m6"}, {"d6"}},                            // Passengerloading3
          {"stopf", {}, {"d7", "d8"}, stop_row::outcome::complete},  // Passengerloading4
      }};
  return route;
}

}  // namespace furrow::game
