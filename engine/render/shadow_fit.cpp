#include "engine/render/shadow_fit.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace furrow {

ShadowView fit_shadow(const glm::mat4& view_projection, glm::vec3 to_sun, float distance,
                      float reach, int map_size) {
  glm::mat4 inverse = glm::inverse(view_projection);
  auto world = [&](float x, float y, float z) {
    glm::vec4 p = inverse * glm::vec4(x, y, z, 1);
    return glm::vec3(p) / p.w;
  };
  // The view's corners out to `distance` from the eye along each corner ray.
  std::array<glm::vec3, 8> corners;
  int n = 0;
  for (float x : {-1.0f, 1.0f}) {
    for (float y : {-1.0f, 1.0f}) {
      glm::vec3 near = world(x, y, -1);
      glm::vec3 far = world(x, y, 1);
      glm::vec3 ray = far - near;
      float length = glm::length(ray);
      float reach_along = std::min(distance, length);
      corners[n++] = near;
      corners[n++] = near + ray / std::max(length, 1e-6f) * reach_along;
    }
  }
  // The sun's turn alone (no move), so the window can be snapped in its own plane.
  glm::vec3 up = std::abs(to_sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 turn = glm::lookAt(glm::vec3(0), -to_sun, up);
  glm::vec3 low(1e9f);
  glm::vec3 high(-1e9f);
  for (const glm::vec3& corner : corners) {
    glm::vec3 p = glm::vec3(turn * glm::vec4(corner, 1));
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  // A square window whose side is a whole number of metres keeps the texel size steady.
  float side = std::ceil(std::max(high.x - low.x, high.y - low.y) + 1);
  float texel = side / static_cast<float>(map_size);
  glm::vec2 centre = (glm::vec2(low) + glm::vec2(high)) * 0.5f;
  glm::vec2 corner = glm::floor((centre - side * 0.5f) / texel) * texel;
  // In the sun's view, things in front have negative z: the near plane is the highest z.
  float near = -high.z - reach;
  float far = -low.z + 1;
  ShadowView view;
  view.light = glm::ortho(corner.x, corner.x + side, corner.y, corner.y + side, near, far) * turn;
  view.depth_range = far - near;
  view.texel = texel;
  return view;
}

}  // namespace furrow
