#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/behaviour.hpp"
#include "engine/data/assets.hpp"
#include "engine/data/heightfield.hpp"
#include "engine/data/registry.hpp"

namespace furrow {

// A block of alpha map cells: for each cell one weight per terrain layer, rows of x along
// world X, rows stacked along world Z.
struct AlphaBlock {
  AlphaBlock() = default;
  AlphaBlock(int width, int height, int layers);

  float& at(int x, int y, int layer) { return weights[index(x, y, layer)]; }
  float at(int x, int y, int layer) const { return weights[index(x, y, layer)]; }
  // The weights from cell (x, y) on, contiguous to the end of row y.
  float* cells(int x, int y) { return weights.data() + index(x, y, 0); }
  const float* cells(int x, int y) const { return weights.data() + index(x, y, 0); }

  int width = 0;
  int height = 0;
  int layers = 0;
  std::vector<float> weights;

 private:
  std::size_t index(int x, int y, int layer) const {
    return (static_cast<std::size_t>(y) * width + x) * layers + layer;
  }
};

// Ground: a heightfield and an alpha (splat) map of layer weights over a rectangle that starts at
// the object's position and runs along +X and +Z. The game reads and repaints the alpha map;
// every write bumps `revision` so the renderer knows to upload it again.
//
// In scene files: "size" [x, height, z] in metres; "heightmap" a grey texture (heights 0…1 of
// the size's height; flat when absent) or "heightmapResolution" for a flat one; "layers" the
// layer texture names; "alphamap" an RGBA texture (red, green, blue, alpha = layers 0…3) or
// "alphamapWidth", "alphamapHeight" and "alphamapWeights" (each cell's initial weights).
class Terrain : public Behaviour, public HeightfieldSource {
  FURROW_COMPONENT(Terrain)
 public:
  static void describe(ClassInfo<Terrain>& c);

  void on_create() override { rebuild(); }
  void on_enable() override;
  void on_disable() override;

  // Builds the heightfield and alpha map again from the fields; throws DataError on bad data.
  void rebuild();
  // Starts a fresh alpha map of width × height cells, each with `cell_weights` (one per layer).
  void reset_alphamap(int width, int height, std::vector<float> cell_weights);

  glm::vec3 size() const override { return size_; }
  void set_size(glm::vec3 size) { size_ = size; }

  // Whether its heightfield and alpha map were built (a terrain whose data failed has neither).
  bool built() const { return heights_.complete() && !alpha_.weights.empty(); }
  const Heightfield& heights() const override { return heights_; }
  // Heights, 0…1 of the size's height, on a resolution × resolution grid.
  int heightmap_resolution() const { return heights_.resolution; }
  float height(int x, int y) const { return heights_.at(x, y); }
  // The ground's world height under `world_point`, between grid points by interpolation.
  float sample_height(glm::vec3 world_point) const;

  int alphamap_width() const { return alpha_.width; }
  int alphamap_height() const { return alpha_.height; }
  int layers() const { return alpha_.layers; }
  // Copies of / writes to the cells from (x, y) on; a block reaching outside the map throws
  // std::out_of_range, one with another layer count std::invalid_argument.
  AlphaBlock get_alphamaps(int x, int y, int width, int height) const;
  void set_alphamaps(int x, int y, const AlphaBlock& block);
  // Edits the whole alpha map in place (no copy of a large map), then marks it changed.
  template <class Edit>
  void edit_alphamaps(Edit&& edit) {
    edit(alpha_);
    ++revision_;
  }
  // The alpha map cell under `world_point`, clamped to the map.
  glm::ivec2 alphamap_cell(glm::vec3 world_point) const;
  std::uint64_t revision() const { return revision_; }

  const std::vector<TextureRef>& layer_textures() const { return layer_textures_; }
  // The layer painted with the texture of that name, or -1.
  int layer_index(std::string_view texture_name) const;

 private:
  void load_heights();
  void load_alphamap();
  int layer_count() const;
  void check_block(int x, int y, int width, int height) const;

  glm::vec3 size_{100, 20, 100};
  TextureRef heightmap_file_;
  int heightmap_resolution_ = 33;
  std::vector<TextureRef> layer_textures_;
  TextureRef alphamap_file_;
  int alphamap_width_ = 16;
  int alphamap_height_ = 16;
  std::vector<float> alphamap_weights_;

  Heightfield heights_;
  AlphaBlock alpha_;
  std::uint64_t revision_ = 0;
};

}  // namespace furrow
