/*
 * Reads a height grid at single points or blended between them; sample() takes its corners through
 * at(), so a grid under 2 × 2 throws.
 */
#include "engine/data/heightfield.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace furrow {

float Heightfield::at(int x, int z) const {
  if (x < 0 || z < 0 || x >= resolution || z >= resolution) {
    throw std::out_of_range("heightmap point (" + std::to_string(x) + ", " + std::to_string(z) +
                            ") is outside the terrain");
  }
  return samples[static_cast<std::size_t>(z) * resolution + x];
}

float Heightfield::sample(float u, float v) const {
  const float last = static_cast<float>(resolution - 1);
  const float gx = std::clamp(u, 0.0f, 1.0f) * last;
  const float gz = std::clamp(v, 0.0f, 1.0f) * last;
  // Stopping at resolution - 2 keeps x0 + 1 on the grid: with 5 points and u = 1, gx is 4, x0 is 3
  // and fx is 1.
  const int x0 = std::min(static_cast<int>(gx), resolution - 2);
  const int z0 = std::min(static_cast<int>(gz), resolution - 2);
  const float fx = gx - x0;
  const float fz = gz - z0;
  const float near_row = glm::mix(at(x0, z0), at(x0 + 1, z0), fx);
  const float far_row = glm::mix(at(x0, z0 + 1), at(x0 + 1, z0 + 1), fx);
  return glm::mix(near_row, far_row, fz);
}

}  // namespace furrow
