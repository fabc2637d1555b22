/*
 * Works out a frame's nine pieces from four cut positions per axis, on the screen and in the
 * picture; neighbours share a cut, so no gaps open.
 */
#include "engine/ui/nine_slice.hpp"

#include <algorithm>

namespace furrow {

std::array<SlicePiece, 9> nine_slice(glm::vec2 lo, glm::vec2 hi, glm::vec2 picture, float border,
                                     float scale) {
  const glm::vec2 size = hi - lo;
  // A border of 20 at scale 2 asks for 40 pixels; in a rectangle 60 wide and 200 high, half the
  // width caps it at 30, and the middle column gets no width.
  const float corner = std::min({border * scale, size.x / 2, size.y / 2});
  const std::array<float, 4> xs = {lo.x, lo.x + corner, hi.x - corner, hi.x};
  const std::array<float, 4> ys = {lo.y, lo.y + corner, hi.y - corner, hi.y};
  // Neither scale nor the cap moves the picture's cuts: a border of 16 in 64 pixels gives 0, 0.25,
  // 0.75, 1. The picture's sides must not be 0.
  const std::array<float, 4> us = {0, border / picture.x, 1 - border / picture.x, 1};
  const std::array<float, 4> vs = {0, border / picture.y, 1 - border / picture.y, 1};
  std::array<SlicePiece, 9> pieces;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      pieces[row * 3 + column] = {{xs[column], ys[row]},
                                  {xs[column + 1], ys[row + 1]},
                                  {us[column], vs[row]},
                                  {us[column + 1], vs[row + 1]}};
    }
  }
  return pieces;
}

}  // namespace furrow
