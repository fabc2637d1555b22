/*
 * Checks the current mission each time the object is enabled and deactivates it when unlisted; an
 * empty list hides it everywhere.
 */
#include "game/missions/tractor/MissionOnly.hpp"

#include <algorithm>

#include "engine/data/field_codec.hpp"
#include "game/shell/MainMenu.hpp"

namespace furrow::game {

void MissionOnly::describe(ClassInfo<MissionOnly>& c) {
  c.field("missions", &MissionOnly::missions);
}

void MissionOnly::on_enable() {
  if (std::ranges::find(missions, MainMenu::levelNo) == missions.end()) owner().set_active(false);
}

}  // namespace furrow::game
