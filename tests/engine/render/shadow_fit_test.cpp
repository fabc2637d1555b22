#include "engine/render/shadow_fit.hpp"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace furrow {
namespace {

const glm::vec3 to_sun = glm::normalize(glm::vec3(-0.45f, 0.8f, -0.4f));
constexpr float distance = 60;
constexpr float reach = 60;
constexpr int map_size = 2048;

// A chase camera behind and above a tractor at the origin, looking along +Z.
glm::mat4 chase_camera(glm::vec3 eye) {
  glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f);
  return projection * glm::lookAt(eye, eye + glm::vec3(0, -0.35f, 1), glm::vec3(0, 1, 0));
}

glm::vec3 in_map(const ShadowView& view, glm::vec3 world) {
  glm::vec4 p = view.light * glm::vec4(world, 1);
  return glm::vec3(p) / p.w;
}

// What the camera sees within the shadow distance lands inside the map, so nothing near the
// player goes without its shadow.
TEST(ShadowFit, TheViewWithinTheDistanceLiesInsideTheMap) {
  glm::vec3 eye{0, 4, -8};
  ShadowView view = fit_shadow(chase_camera(eye), to_sun, distance, reach, map_size);
  const glm::vec3 seen[] = {{0, 0, 0}, {0, 0, 40}, {-12, 0, 20}, {10, 2, 8}, {0, 0, -4}};
  for (glm::vec3 point : seen) {
    glm::vec3 p = in_map(view, point);
    EXPECT_LE(std::abs(p.x), 1) << point.x << " " << point.z;
    EXPECT_LE(std::abs(p.y), 1) << point.x << " " << point.z;
    EXPECT_LE(std::abs(p.z), 1) << point.x << " " << point.z;
  }
  // A silo's top, standing towards the sun beyond the view, still writes its depth.
  glm::vec3 silo_top = glm::vec3(0, 0, 10) + to_sun * 30.0f;
  EXPECT_GE(in_map(view, silo_top).z, -1);
}

// Fitted to the view, a texel is a few centimetres: a tractor's wheel spans dozens of them,
// and the depth range is short enough for a bias of centimetres.
TEST(ShadowFit, TexelsAreFineEnoughForAWheel) {
  ShadowView view = fit_shadow(chase_camera({0, 4, -8}), to_sun, distance, reach, map_size);
  EXPECT_LT(view.texel, 0.05f);
  EXPECT_GT(1.5f / view.texel, 30);
  EXPECT_LT(view.depth_range, 250);
}

// Moving the camera moves the window in whole texels, so shadow edges do not crawl.
TEST(ShadowFit, TheWindowMovesInWholeTexels) {
  ShadowView a = fit_shadow(chase_camera({0, 4, -8}), to_sun, distance, reach, map_size);
  ShadowView b = fit_shadow(chase_camera({0.013f, 4, -7.991f}), to_sun, distance, reach, map_size);
  ASSERT_FLOAT_EQ(a.texel, b.texel);
  glm::vec3 point{3, 0, 12};
  glm::vec2 shift = (glm::vec2(in_map(b, point)) - glm::vec2(in_map(a, point))) * 0.5f *
                    static_cast<float>(map_size);
  EXPECT_NEAR(shift.x, std::round(shift.x), 0.01f);
  EXPECT_NEAR(shift.y, std::round(shift.y), 0.01f);
}

}  // namespace
}  // namespace furrow
