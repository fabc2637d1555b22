/*
 * Paints a block of terrain cells around the piece when it starts. The world point becomes a map
 * position, is widened by the radius and cut to the map's edges; in that block the weight of
 * `from` then moves onto `to`.
 */
#include "game/missions/tractor/SoilPainter.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/data/field_codec.hpp"
#include "engine/render/terrain.hpp"

namespace furrow::game {

void SoilPainter::describe(ClassInfo<SoilPainter>& c) {
  c.field("terrain", &SoilPainter::terrain)
      .field("radius", &SoilPainter::radius)
      .field("from", &SoilPainter::from)
      .field("to", &SoilPainter::to);
}

void SoilPainter::on_start() {
  paint_at(owner().position());
}

void SoilPainter::paint_at(glm::vec3 point) {
  Terrain& ground = terrain->require<Terrain>();
  // Checked before any painting, since both numbers index straight into the map's layers.
  if (from < 0 || to < 0 || from >= ground.layers() || to >= ground.layers()) {
    throw DataError("SoilPainter: layers " + std::to_string(from) + " and " + std::to_string(to) +
                    " are not both on the terrain, which has " + std::to_string(ground.layers()));
  }
  const glm::vec3 origin = ground.owner().position();
  const glm::vec3 size = ground.size();
  const glm::vec2 local{point.x - origin.x, point.z - origin.z};
  if (local.x < 0 || local.y < 0 || local.x > size.x || local.y > size.z) return;
  // Metres to cells along each axis; the map spans the terrain's whole rectangle.
  const glm::vec2 cells_per_metre{ground.alphamap_width() / size.x,
                                  ground.alphamap_height() / size.z};
  const glm::vec2 centre = local * cells_per_metre;
  const glm::vec2 reach = radius * cells_per_metre;
  // With 200 cells over 100 m, a point at 5.25 m and radius 1 give centre 10.5 and reach 2, so
  // cells 8 to 12. Near an edge the limits keep the block on the map.
  const int x0 = std::max(0, static_cast<int>(std::floor(centre.x - reach.x)));
  const int x1 = std::min(ground.alphamap_width() - 1, static_cast<int>(centre.x + reach.x));
  const int y0 = std::max(0, static_cast<int>(std::floor(centre.y - reach.y)));
  const int y1 = std::min(ground.alphamap_height() - 1, static_cast<int>(centre.y + reach.y));
  ground.edit_alphamaps([&](AlphaBlock& map) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        float& taken = map.at(x, y, from);
        float& painted = map.at(x, y, to);
        // Keeping the larger weight lets pieces overlap: a cell already painted has `from` at 0
        // and keeps its `to`.
        painted = std::max(taken, painted);
        taken = 0;
      }
    }
  });
}

}  // namespace furrow::game
