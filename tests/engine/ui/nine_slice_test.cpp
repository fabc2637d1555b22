#include <gtest/gtest.h>

#include "engine/ui/nine_slice.hpp"

namespace furrow {
namespace {

void expect_vec(glm::vec2 got, glm::vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

// A 64 × 48 picture with a 16-pixel frame stretched over a 300 × 80 button at 1.5 screen pixels
// per picture pixel: 24-pixel corners, edges and middle stretched.
TEST(NineSlice, CornersKeepTheirSizeAndTheRestStretches) {
  const auto pieces = nine_slice({100, 50}, {400, 130}, {64, 48}, 16, 1.5f);
  expect_vec(pieces[0].lo, {100, 50}, "top left corner");
  expect_vec(pieces[0].hi, {124, 74}, "top left corner");
  expect_vec(pieces[0].uv_hi, {0.25f, 1 / 3.0f}, "top left corner's picture");
  expect_vec(pieces[4].lo, {124, 74}, "middle");
  expect_vec(pieces[4].hi, {376, 106}, "middle");
  expect_vec(pieces[4].uv_lo, {0.25f, 1 / 3.0f}, "middle's picture");
  expect_vec(pieces[4].uv_hi, {0.75f, 2 / 3.0f}, "middle's picture");
  expect_vec(pieces[8].lo, {376, 106}, "bottom right corner");
  expect_vec(pieces[8].hi, {400, 130}, "bottom right corner");
  expect_vec(pieces[8].uv_hi, {1, 1}, "bottom right corner's picture");
  // The pieces tile the rectangle: each starts where the one before it ends.
  for (int row = 0; row < 3; ++row) {
    for (int column = 1; column < 3; ++column) {
      EXPECT_EQ(pieces[row * 3 + column].lo.x, pieces[row * 3 + column - 1].hi.x);
    }
  }
}

TEST(NineSlice, ARectangleSmallerThanTwoCornersShrinksThemToMeet) {
  const auto pieces = nine_slice({0, 0}, {100, 30}, {64, 48}, 16, 2);
  expect_vec(pieces[0].hi, {15, 15}, "corners half the height");
  expect_vec(pieces[4].lo, {15, 15}, "no middle rows left");
  expect_vec(pieces[4].hi, {85, 15}, "no middle rows left");
  expect_vec(pieces[8].lo, {85, 15}, "bottom right corner");
}

}  // namespace
}  // namespace furrow
