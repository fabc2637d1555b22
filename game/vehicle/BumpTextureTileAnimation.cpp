#include "game/vehicle/BumpTextureTileAnimation.hpp"

#include <cmath>
#include <cstdint>

#include "engine/render/mesh_renderer.hpp"

namespace furrow::game {

void BumpTextureTileAnimation::describe(ClassInfo<BumpTextureTileAnimation>& c) {
  c.field("uvAnimationTileX", &BumpTextureTileAnimation::uvAnimationTileX)
      .field("uvAnimationTileY", &BumpTextureTileAnimation::uvAnimationTileY)
      .field("framesPerSecond", &BumpTextureTileAnimation::framesPerSecond)
      .field("initTiling", &BumpTextureTileAnimation::initTiling);
}

Material& BumpTextureTileAnimation::material() const {
  MaterialRef material = owner().require<MeshRenderer>().material();
  if (!material) throw MissingReference("the renderer on " + owner().path() + " has no material");
  return *material;
}

void BumpTextureTileAnimation::on_create() {
  initTiling = material().texture_transform(bump_map).scale;
}

// The game clock is a sum of frame steps; the runtime's own waits allow it the same slack, so
// 30 steps of 1/60 s count as the 0.5 s they stand for.
constexpr double clock_slack = 1e-9;

// A sheet without rows or columns has no frame to show; dividing by it would be undefined.
BumpTextureTileAnimation::Tile BumpTextureTileAnimation::tile_at(double game_seconds) const {
  if (uvAnimationTileX < 1 || uvAnimationTileY < 1) {
    throw DataError("a flip-book sheet needs at least one column and one row");
  }
  const std::int64_t frames = std::int64_t{uvAnimationTileX} * uvAnimationTileY;
  const double seconds = game_seconds + clock_slack;
  const auto index = static_cast<std::int64_t>(std::floor(seconds * framesPerSecond)) % frames;
  const glm::vec2 size(1.0f / uvAnimationTileX, 1.0f / uvAnimationTileY);
  const auto u = static_cast<float>(index % uvAnimationTileX);
  const auto v = static_cast<float>(index / uvAnimationTileX);
  return {{u * size.x, 1 - size.y - v * size.y}, size};
}

// An empty sheet stays wrong every frame: it is reported once and the animation stops.
void BumpTextureTileAnimation::on_frame() {
  if (uvAnimationTileX < 1 || uvAnimationTileY < 1) set_enabled(false);
  const Tile tile = tile_at(runtime().time().scaled_now);
  Material& sheet = material();
  sheet.set_texture_offset(bump_map, tile.offset);
  sheet.set_texture_scale(bump_map, tile.size * initTiling);
}

}  // namespace furrow::game
