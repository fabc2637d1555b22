/*
 * Holds the third route as data for the shared stop trigger code.
 */
#include "game/missions/passenger/NewBehaviourScript2.hpp"

namespace furrow::game {

const stop_route& NewBehaviourScript2::table() {
  // "Level3" has no indicators, so it releases f1 and starts no timed sequence; the later rows do
  // start one.
  static const stop_route route{
      {"f1", "m1", "f2", "m2"},
      {
          {"Level3", {"f1"}, {}},
          {"Level3.1", {"m1"}, {"d"}},                                  // Passengerloading
          {"Level3.2", {"m2", "f2"}, {"d1"}},                           // Passengerloading1
          {"Level3.3", {}, {"d2", "d3"}, stop_row::outcome::complete},  // Passengerloading2
      }};
  return route;
}

}  // namespace furrow::game
