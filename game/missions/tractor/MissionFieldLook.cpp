/*
 * Repaints the terrain once at scene start, through the shared full-map repaint, when the current
 * mission is listed.
 */
#include "game/missions/tractor/MissionFieldLook.hpp"

#include <algorithm>

#include "engine/data/field_codec.hpp"
#include "engine/render/terrain.hpp"
#include "game/missions/tractor/TerrainTextureChanger.hpp"
#include "game/shell/MainMenu.hpp"

namespace furrow::game {

void MissionFieldLook::describe(ClassInfo<MissionFieldLook>& c) {
  c.field("terrain", &MissionFieldLook::terrain)
      .field("missions", &MissionFieldLook::missions)
      .field("from", &MissionFieldLook::from)
      .field("to", &MissionFieldLook::to);
}

void MissionFieldLook::on_start() {
  // This returns before `terrain` is touched, so outside the listed missions the reference is not
  // used; an empty list repaints nothing.
  if (std::ranges::find(missions, MainMenu::levelNo) == missions.end()) return;
  TerrainTextureChanger::UpdateTerrainTexture(terrain->require<Terrain>(), from, to);
}

}  // namespace furrow::game
