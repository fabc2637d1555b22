/*
 * Looks fires up by tag at the moment of contact, so fires added during play are included.
 */
#include "game/missions/passenger/colldetection.hpp"

namespace furrow::game {

void colldetection::describe(ClassInfo<colldetection>& c) {
  c.field("LevelCompleted", &colldetection::LevelCompleted);
}

void colldetection::on_trigger(ObjectRef /*other*/) {
  for (ObjectRef fire : runtime().find_all_with_tag("Fire")) fire->set_active(false);
  LevelCompleted->set_active(true);
  runtime().set_time_scale(0);
}

}  // namespace furrow::game
