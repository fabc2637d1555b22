/*
 * Filters contacts by tag, so repeated "fl" contacts merely activate the same panel again.
 */
#include "game/missions/passenger/LevelFailed.hpp"

namespace furrow::game {

void LevelFailed::describe(ClassInfo<LevelFailed>& c) {
  c.field("Levelfailed", &LevelFailed::Levelfailed);
}

void LevelFailed::on_trigger(ObjectRef other) {
  if (other->tag() == "fl") Levelfailed->set_active(true);
}

}  // namespace furrow::game
