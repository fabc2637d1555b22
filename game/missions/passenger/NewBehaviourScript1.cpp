/*
 * Holds the fifth route as data for the shared stop trigger code, which looks rows up by contact
 * tag.
 */
#include "game/missions/passenger/NewBehaviourScript1.hpp"

namespace furrow::game {

const stop_route& NewBehaviourScript1::table() {
  // The nine walkers disabled at creation are each released by one row. The last row releases
  // nobody: it shows d7 and d8, and its outcome starts the completion sequence.
  static const stop_route route{
      {"m1", "m2", "m3", "m4", "m5", "m6", "f1", "f2", "f3"},
      {
          {"Level5", {"f1"}, {}},
          {"Level5.1", {"m1"}, {"d"}},                                  // Passengerloading
          {"Level5.2", {"m2"}, {"d1"}},                                 // Passengerloading1
          {"Level5.3", {"f2", "m3"}, {"d2"}},                           // Passengerloading2
          {"Level5.4", {"m5", "m4"}, {"d3", "d4"}},                     // Passengerloading3
          {"Level5.5", {"m6", "f3"}, {"d5", "d6"}},                     // Passengerloading4
          {"Level5.6", {}, {"d7", "d8"}, stop_row::outcome::complete},  // Passengerloading5
      }};
  return route;
}

}  // namespace furrow::game
