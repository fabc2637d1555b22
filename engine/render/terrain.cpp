/*
 * Builds a terrain's height grid and per-cell layer weights, from pictures or from plain fields,
 * then answers height and cell lookups and lets blocks of weights be read and overwritten. Loading
 * and painting both end by bumping the revision, which Rendering compares with the one it last
 * handed over to decide on an upload. Switching the terrain on or off adds it to Rendering's list
 * or takes it out. World points become local by subtracting the owner's position alone, so the
 * object's rotation and scale play no part.
 */
#include "engine/render/terrain.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include <stb/stb_image.h>

#include "engine/core/runtime.hpp"
#include "engine/render/rendering.hpp"

namespace furrow {

namespace {

struct Pixels {
  int width = 0;
  int height = 0;
  // Freed with stb's own function, also when a later check throws.
  std::unique_ptr<void, void (*)(void*)> data{nullptr, stbi_image_free};
};

// 16-bit samples, so 16-bit grey heightmaps keep their precision.
Pixels load_pixels(const Texture& texture, int channels) {
  Pixels pixels;
  int found = 0;
  // The picture is converted to `channels` samples per pixel whatever the file holds, which the
  // indexing in sample relies on; `found` receives the file's own count.
  pixels.data.reset(
      stbi_load_16(texture.file.c_str(), &pixels.width, &pixels.height, &found, channels));
  if (!pixels.data) throw DataError(texture.file.string() + ": not a picture");
  return pixels;
}

float sample(const Pixels& pixels, int channels, int x, int y, int channel) {
  const auto* data = static_cast<const std::uint16_t*>(pixels.data.get());
  // In a picture 8 wide with 4 channels, channel 1 of pixel (3, 2) is at (2 * 8 + 3) * 4 + 1 = 77.
  // Dividing by 65535 maps the full 16-bit range to 0…1.
  return data[(static_cast<std::size_t>(y) * pixels.width + x) * channels + channel] / 65535.0f;
}

}  // namespace

AlphaBlock::AlphaBlock(int width, int height, int layers)
    : width(width),
      height(height),
      layers(layers),
      weights(static_cast<std::size_t>(width) * height * layers, 0.0f) {}

void Terrain::describe(ClassInfo<Terrain>& c) {
  c.field("size", &Terrain::size_)
      .field("heightmap", &Terrain::heightmap_file_)
      .field("heightmapResolution", &Terrain::heightmap_resolution_)
      .field("layers", &Terrain::layer_textures_)
      .field("alphamap", &Terrain::alphamap_file_)
      .field("alphamapWidth", &Terrain::alphamap_width_)
      .field("alphamapHeight", &Terrain::alphamap_height_)
      .field("alphamapWeights", &Terrain::alphamap_weights_);
}

void Terrain::on_enable() {
  runtime().system<Rendering>().add(*this);
}

void Terrain::on_disable() {
  runtime().system<Rendering>().remove(*this);
}

void Terrain::rebuild() {
  load_heights();
  load_alphamap();
  // Reached only when both loads succeed, as either may throw.
  ++revision_;
}

void Terrain::reset_alphamap(int width, int height, std::vector<float> cell_weights) {
  // Dropped first: with a picture still set, load_alphamap would read that and ignore the given
  // size and weights.
  alphamap_file_ = nullptr;
  alphamap_width_ = width;
  alphamap_height_ = height;
  alphamap_weights_ = std::move(cell_weights);
  load_alphamap();
  ++revision_;
}

void Terrain::load_heights() {
  if (!heightmap_file_) {
    if (heightmap_resolution_ < 2) throw DataError("heightmapResolution must be at least 2");
    heights_.resolution = heightmap_resolution_;
    heights_.samples.assign(static_cast<std::size_t>(heightmap_resolution_) * heightmap_resolution_,
                            0);
    return;
  }
  Pixels pixels = load_pixels(*heightmap_file_, 1);
  if (pixels.width != pixels.height || pixels.width < 2) {
    throw DataError(heightmap_file_->name + ": a heightmap is square, at least 2 × 2");
  }
  // The picture's size replaces the field's value, so the two agree afterwards.
  heightmap_resolution_ = pixels.width;
  heights_.resolution = pixels.width;
  heights_.samples.resize(static_cast<std::size_t>(pixels.width) * pixels.height);
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x)
      heights_.samples[y * pixels.width + x] = sample(pixels, 1, x, y, 0);
  }
}

// Named textures decide the count; without them a picture gives its four channels, and otherwise
// the weights do, with at least one layer so that a cell is never empty.
int Terrain::layer_count() const {
  if (!layer_textures_.empty()) return static_cast<int>(layer_textures_.size());
  if (alphamap_file_) return 4;
  return std::max<int>(1, static_cast<int>(alphamap_weights_.size()));
}

void Terrain::load_alphamap() {
  int layers = layer_count();
  if (alphamap_file_) {
    Pixels pixels = load_pixels(*alphamap_file_, 4);
    alpha_ = AlphaBlock(pixels.width, pixels.height, layers);
    for (int y = 0; y < pixels.height; ++y) {
      for (int x = 0; x < pixels.width; ++x) {
        // A picture carries at most four layers: with six, the last two stay at zero; with two,
        // blue and alpha are ignored.
        for (int l = 0; l < std::min(layers, 4); ++l)
          alpha_.at(x, y, l) = sample(pixels, 4, x, y, l);
      }
    }
    return;
  }
  if (alphamap_width_ < 1 || alphamap_height_ < 1) throw DataError("the alpha map has no cells");
  if (static_cast<int>(alphamap_weights_.size()) > layers) {
    throw DataError("alphamapWeights has more weights than the terrain has layers");
  }
  std::vector<float> cell = alphamap_weights_;
  // No weights means the first layer covers everything, so three layers give {1, 0, 0}. A shorter
  // list is padded with zeros: {0.5, 0.5} becomes {0.5, 0.5, 0}.
  if (cell.empty()) cell.push_back(1);
  cell.resize(layers, 0);
  alpha_ = AlphaBlock(alphamap_width_, alphamap_height_, layers);
  // Layers are innermost, so i % layers repeats the same cell across the map.
  for (std::size_t i = 0; i < alpha_.weights.size(); ++i) alpha_.weights[i] = cell[i % layers];
}

float Terrain::sample_height(glm::vec3 world_point) const {
  glm::vec3 local = world_point - owner().position();
  // With size {100, 20, 100}, a point 50 m along X and Z is looked up at (0.5, 0.5); a sample of
  // 0.25 there puts the ground 5 m above the owner.
  return owner().position().y + heights_.sample(local.x / size_.x, local.z / size_.z) * size_.y;
}

void Terrain::check_block(int x, int y, int width, int height) const {
  // A block may end exactly at the edge: on a map 16 wide, x = 12 takes a width of 4 but not 5.
  // Empty blocks pass.
  if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > alpha_.width ||
      y + height > alpha_.height) {
    throw std::out_of_range("alpha map block at (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") of " + std::to_string(width) + " × " + std::to_string(height) +
                            " reaches outside the " + std::to_string(alpha_.width) + " × " +
                            std::to_string(alpha_.height) + " map");
  }
}

// Rows of a block lie contiguous in the map (cell-major, layers innermost), so whole rows copy.
AlphaBlock Terrain::get_alphamaps(int x, int y, int width, int height) const {
  check_block(x, y, width, height);
  AlphaBlock block;
  block.width = width;
  block.height = height;
  block.layers = alpha_.layers;
  const std::size_t row_floats = static_cast<std::size_t>(width) * alpha_.layers;
  block.weights.reserve(row_floats * height);
  for (int row = 0; row < height; ++row) {
    const float* from = alpha_.cells(x, y + row);
    block.weights.insert(block.weights.end(), from, from + row_floats);
  }
  return block;
}

void Terrain::set_alphamaps(int x, int y, const AlphaBlock& block) {
  // The weights are a public vector whose length can disagree with the block's dimensions, and the
  // copy below would then read past its end. Both checks come before the first write, so a refused
  // block leaves the map as it was.
  if (block.layers != alpha_.layers ||
      block.weights.size() != static_cast<std::size_t>(block.width) * block.height * block.layers) {
    throw std::invalid_argument("alpha map block has " + std::to_string(block.layers) +
                                " layers; the terrain has " + std::to_string(alpha_.layers));
  }
  check_block(x, y, block.width, block.height);
  const std::size_t row_floats = static_cast<std::size_t>(block.width) * block.layers;
  for (int row = 0; row < block.height; ++row) {
    std::copy_n(block.cells(0, row), row_floats, alpha_.cells(x, y + row));
  }
  ++revision_;
}

glm::ivec2 Terrain::alphamap_cell(glm::vec3 world_point) const {
  glm::vec3 local = world_point - owner().position();
  // On a side of 100 m with 16 cells, 30 m gives 4.8, so cell 4. The far edge gives 16 and is
  // clamped to 15; points before the start clamp to 0.
  int x = static_cast<int>(std::floor(local.x / size_.x * alpha_.width));
  int y = static_cast<int>(std::floor(local.z / size_.z * alpha_.height));
  return {std::clamp(x, 0, alpha_.width - 1), std::clamp(y, 0, alpha_.height - 1)};
}

int Terrain::layer_index(std::string_view texture_name) const {
  for (std::size_t i = 0; i < layer_textures_.size(); ++i) {
    // Null entries are passed over but keep their index; the first match wins.
    if (layer_textures_[i] && layer_textures_[i]->name == texture_name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace furrow
