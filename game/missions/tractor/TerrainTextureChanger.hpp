#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"
#include "engine/render/terrain.hpp"

namespace furrow::game {

// Moves every cell's weight of layer `from` onto layer `to` (keeping the larger of the two) and
// clears `from`; the other layers stay, nothing is renormalised. One pass over the cells.
inline void repaint_alphamap(AlphaBlock& map, int from, int to) {
  if (from < 0 || to < 0 || from >= map.layers || to >= map.layers) {
    throw std::out_of_range("terrain layers " + std::to_string(from) + " and " +
                            std::to_string(to) + " do not both exist; the terrain has " +
                            std::to_string(map.layers));
  }
  if (from == to) return;  // a layer painted onto itself stays as it is
  const std::size_t cells = static_cast<std::size_t>(map.width) * map.height;
  float* cell = map.weights.data();
  for (std::size_t k = 0; k < cells; ++k, cell += map.layers) {
    cell[to] = std::max(cell[from], cell[to]);
    cell[from] = 0;
  }
}

// Repaints a terrain: whatever was painted with texture layer 1 shows layer 2 afterwards.
class TerrainTextureChanger : public Behaviour {
  FURROW_COMPONENT(TerrainTextureChanger)
 public:
  ObjectRef terrain;

  static void describe(ClassInfo<TerrainTextureChanger>& c);

  void TerrainColour();
  // Reads the whole alpha map, repaints it from one layer to another and writes it back.
  static void UpdateTerrainTexture(Terrain& terrainData, int textureNumberFrom,
                                   int textureNumberTo);
};

// Inline so the repaint's cost can be measured on its own.
inline void TerrainTextureChanger::UpdateTerrainTexture(Terrain& terrainData, int textureNumberFrom,
                                                        int textureNumberTo) {
  terrainData.edit_alphamaps(
      [&](AlphaBlock& map) { repaint_alphamap(map, textureNumberFrom, textureNumberTo); });
}

}  // namespace furrow::game
