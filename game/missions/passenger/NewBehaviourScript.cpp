/*
 * Holds the fourth route as data: the walkers to disable at creation, then one row per stop with
 * its tag, walkers and indicators.
 */
#include "game/missions/passenger/NewBehaviourScript.hpp"

namespace furrow::game {

const stop_route& NewBehaviourScript::table() {
  // Each listed walker is released by one row; "Level4.2", for example, enables m2 and m3 and
  // shows d1.
  static const stop_route route{
      {"f1", "m1", "m2", "m3", "f2", "m4"},
      {
          {"Level4", {"m1"}, {}},
          {"Level4.1", {"f1"}, {"d"}},                                  // Passengerloading
          {"Level4.2", {"m2", "m3"}, {"d1"}},                           // Passengerloading1
          {"Level4.3", {"f2", "m4"}, {"d2", "d3"}},                     // Passengerloading2
          {"Level4.4", {}, {"d4", "d5"}, stop_row::outcome::complete},  // Passengerloading3
      }};
  return route;
}

}  // namespace furrow::game
