#include "engine/render/frustum.hpp"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace furrow {
namespace {

// A camera at the origin looking along +Z, 60° high, 16:9, from 0.3 m to 100 m.
const glm::mat4 camera = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 100.0f) *
                         glm::lookAt(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));

struct Case {
  const char* what;
  glm::vec3 at;
  glm::vec3 scale;
  bool seen;
};

// A unit ball placed and scaled by each case's matrix, seen or left out.
TEST(Frustum, LeavesOutOnlyWhatLiesWhollyOutsideAPlane) {
  const Case cases[] = {
      {"straight ahead", {0, 0, 10}, glm::vec3(1), true},
      {"behind the eye", {0, 0, -5}, glm::vec3(1), false},
      {"behind, but large enough to reach the view", {0, 0, -5}, glm::vec3(12), true},
      {"far to the right", {60, 0, 10}, glm::vec3(1), false},
      {"beyond the far plane", {0, 0, 105}, glm::vec3(1), false},
      {"beyond the far plane, long along one axis", {0, 0, 105}, {1, 1, 20}, true},
      {"just over the top edge, its side still in", {0, 6.2f, 10}, glm::vec3(1), true},
  };
  const Frustum view(camera);
  const BoundingSphere ball{{0, 0, 0}, 1};
  for (const Case& c : cases) {
    glm::mat4 world = glm::scale(glm::translate(glm::mat4(1), c.at), c.scale);
    EXPECT_EQ(view.may_see(ball, world), c.seen) << c.what;
  }
}

// The sun's box is an orthographic view: its planes bound what may cast a shadow.
TEST(Frustum, AnOrthographicBoxBoundsItsSides) {
  const Frustum box(glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 0.0f, 50.0f));
  const BoundingSphere ball{{0, 0, 0}, 1};
  auto at = [](glm::vec3 p) { return glm::translate(glm::mat4(1), p); };
  EXPECT_TRUE(box.may_see(ball, at({9.5f, 0, -20})));
  EXPECT_FALSE(box.may_see(ball, at({11.5f, 0, -20})));
  EXPECT_FALSE(box.may_see(ball, at({0, 0, 2})));  // behind the near plane, towards the sun
  // A ball off its own mesh's origin is judged where it stands.
  EXPECT_TRUE(box.may_see({{-3, 0, 0}, 1}, at({11.5f, 0, -20})));
}

struct SizeCase {
  const char* what;
  glm::vec3 at;
  float radius;  // of the ball before its scale
  float scale;
  bool big_enough;
};

// On a 720 px tall view a ball of radius r at distance d shows 1.732 * 360 * r / d pixels in
// radius; balls under 2 px are too small, unless the eye stands in them or they lie behind it.
TEST(ShownSize, LeavesOutOnlyBallsShownSmallerThanTheLeastRadius) {
  const SizeCase cases[] = {
      {"a metre at 10 m: 62 px", {0, 0, 10}, 1, 1, true},
      {"a centimetre at 10 m: 0.6 px", {0, 0, 10}, 0.01f, 1, false},
      {"the same, off to the side: distance along the view counts", {8, 0, 10}, 0.01f, 1, false},
      {"20 cm at 50 m: 2.5 px", {0, 0, 50}, 0.2f, 1, true},
      {"10 cm at 50 m: 1.2 px", {0, 0, 50}, 0.1f, 1, false},
      {"a centimetre scaled tenfold at 10 m: 6 px", {0, 0, 10}, 0.01f, 10, true},
      {"a small ball behind the eye", {0, 0, -5}, 0.01f, 1, true},
      {"a ball around the eye", {0, 0, 0.5f}, 1, 1, true},
  };
  const ShownSize size(camera, 720, 2);
  for (const SizeCase& c : cases) {
    glm::mat4 world = glm::scale(glm::translate(glm::mat4(1), c.at), glm::vec3(c.scale));
    EXPECT_EQ(size.big_enough({{0, 0, 0}, c.radius}, world), c.big_enough) << c.what;
  }
}

}  // namespace
}  // namespace furrow
