/*
 * Repaints layer 1 as layer 2, so the terrain needs at least three layers; a repeat finds layer 1
 * already cleared.
 */
#include "game/missions/tractor/TerrainTextureChanger.hpp"

namespace furrow::game {

void TerrainTextureChanger::describe(ClassInfo<TerrainTextureChanger>& c) {
  c.field("terrain", &TerrainTextureChanger::terrain)
      .operation("TerrainColour", &TerrainTextureChanger::TerrainColour);
}

void TerrainTextureChanger::TerrainColour() {
  UpdateTerrainTexture(terrain->require<Terrain>(), 1, 2);
}

}  // namespace furrow::game
