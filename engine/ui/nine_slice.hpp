#pragma once

#include <array>

#include <glm/glm.hpp>

namespace furrow {

// One of the nine pieces of a framed picture: where it goes (pixels) and what part of the
// picture it shows (0…1).
struct SlicePiece {
  glm::vec2 lo, hi;
  glm::vec2 uv_lo, uv_hi;
};

// Cuts a picture of `picture` pixels, whose `border` pixels on each side are its frame, into the
// nine pieces that fill the screen rectangle `lo`…`hi`: the corners keep their shape at `scale`
// screen pixels per picture pixel, the edges stretch along themselves and the middle both ways.
// In a rectangle too small for two corners the corners shrink alike, so they still meet.
// Row by row from the top left.
std::array<SlicePiece, 9> nine_slice(glm::vec2 lo, glm::vec2 hi, glm::vec2 picture, float border,
                                     float scale);

}  // namespace furrow
