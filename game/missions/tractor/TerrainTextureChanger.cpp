#include "game/missions/tractor/TerrainTextureChanger.hpp"

namespace furrow::game {

void TerrainTextureChanger::describe(ClassInfo<TerrainTextureChanger>& c) {
  c.field("terrain", &TerrainTextureChanger::terrain)
      .operation("TerrainColour", &TerrainTextureChanger::TerrainColour);
}

void TerrainTextureChanger::TerrainColour() {
  UpdateTerrainTexture(terrain->require<Terrain>(), 1, 2);
}

void TerrainTextureChanger::UpdateTerrainTexture(Terrain& terrainData, int textureNumberFrom,
                                                 int textureNumberTo) {
  AlphaBlock map =
      terrainData.get_alphamaps(0, 0, terrainData.alphamap_width(), terrainData.alphamap_height());
  repaint_alphamap(map, textureNumberFrom, textureNumberTo);
  terrainData.set_alphamaps(0, 0, map);
}

}  // namespace furrow::game
