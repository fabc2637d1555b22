#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace furrow {

// Ground heights on a square grid of `resolution` × `resolution` samples, rows of x stacked
// along z, each 0…1 of the ground's height.
struct Heightfield {
  int resolution = 0;
  std::vector<float> samples;

  // Whether it holds a whole grid (at least 2 × 2).
  bool complete() const {
    return resolution >= 2 && samples.size() == static_cast<std::size_t>(resolution) *
                                                    static_cast<std::size_t>(resolution);
  }
  // The sample at grid point (x, z); a point outside the grid throws std::out_of_range.
  float at(int x, int z) const;
  // Between grid points by interpolation, at fractions u (along x) and v (along z), each
  // clamped to 0…1.
  float sample(float u, float v) const;
};

// A component that carries ground: the renderer's Terrain draws it, physics' TerrainCollider
// builds a collider of the one on its object. The ground starts at the object's position and
// runs along +X and +Z.
class HeightfieldSource {
 public:
  virtual const Heightfield& heights() const = 0;
  // In metres: x and z the sides, y the height of a sample of 1.
  virtual glm::vec3 size() const = 0;

 protected:
  ~HeightfieldSource() = default;
};

}  // namespace furrow
