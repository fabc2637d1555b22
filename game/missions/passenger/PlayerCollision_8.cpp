/*
 * Derives the eighth route from the seventh by copying its table and replacing the tags, so
 * walkers, indicators and outcomes follow any edit made there.
 */
#include "game/missions/passenger/PlayerCollision_8.hpp"

#include <map>

#include "game/missions/passenger/PlayerCollision_7.hpp"

namespace furrow::game {

namespace {

stop_route with_level3_tags() {
  const std::map<std::string, std::string> renamed = {{"FLevel2", "FLevel3"},
                                                      {"FLevel2.1", "FLevel3.1"},
                                                      {"FLevel2.2", "FLevel3.2"},
                                                      {"Flevel2.3", "FLevel3.3"}};
  stop_route route = PlayerCollision_7::table();
  // A tag without an entry in the map makes at() throw std::out_of_range, so a stop added to the
  // seventh route needs an entry here too.
  for (auto& row : route.rows) row.tag = renamed.at(row.tag);
  return route;
}

}  // namespace

const stop_route& PlayerCollision_8::table() {
  static const stop_route route = with_level3_tags();
  return route;
}

}  // namespace furrow::game
