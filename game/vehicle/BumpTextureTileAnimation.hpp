#pragma once

#include <glm/glm.hpp>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// Plays a flip-book sheet on the bump map of its renderer's material, by moving the map's offset
// and scale from frame to frame of the sheet.
class BumpTextureTileAnimation : public Behaviour {
  FURROW_COMPONENT(BumpTextureTileAnimation)
 public:
  static constexpr const char* bump_map = "_BumpMap";

  int uvAnimationTileX = 4;    // columns of the sheet
  int uvAnimationTileY = 4;    // rows of the sheet
  float framesPerSecond = 60;  // sheet frames per second of scaled game time
  glm::vec2 initTiling{0, 0};  // the bump map's scale at creation

  // Where one sheet frame lies: the bump map's offset and scale (before initTiling).
  struct Tile {
    glm::vec2 offset;
    glm::vec2 size;
  };
  // The frame shown `game_seconds` after the game started; throws DataError for empty sheets.
  Tile tile_at(double game_seconds) const;

  static void describe(ClassInfo<BumpTextureTileAnimation>& c);
  void on_create() override;
  void on_frame() override;

 private:
  Material& material() const;
};

}  // namespace furrow::game
