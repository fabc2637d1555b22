#include "engine/render/frustum.hpp"

#include <algorithm>
#include <utility>

namespace furrow {

namespace {

glm::vec4 row(const glm::mat4& m, int i) {
  return {m[0][i], m[1][i], m[2][i], m[3][i]};
}

// The ball's centre and radius in the world.
std::pair<glm::vec3, float> placed(const BoundingSphere& sphere, const glm::mat4& world) {
  glm::vec3 centre = glm::vec3(world * glm::vec4(sphere.centre, 1));
  float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                          glm::length(glm::vec3(world[2]))});
  return {centre, sphere.radius * scale};
}

}  // namespace

Frustum::Frustum(const glm::mat4& m) {
  // A point is inside when −w ≤ x, y, z ≤ w in clip space: each plane is the last row plus or
  // minus one of the others.
  auto row = [&](int i) { return furrow::row(m, i); };
  for (int axis = 0; axis < 3; ++axis) {
    planes_[2 * axis] = row(3) + row(axis);
    planes_[2 * axis + 1] = row(3) - row(axis);
  }
  for (glm::vec4& plane : planes_) plane /= std::max(glm::length(glm::vec3(plane)), 1e-12f);
}

bool Frustum::may_see(const BoundingSphere& sphere, const glm::mat4& world) const {
  auto [centre, radius] = placed(sphere, world);
  for (const glm::vec4& plane : planes_) {
    if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
  }
  return true;
}

ShownSize::ShownSize(const glm::mat4& m, float height, float least_pixels) : depth_row_(row(m, 3)) {
  // A perspective projection scales the view's y by its focal length, the length of the
  // matrix's second row as long as the view itself neither scales nor shears.
  float focal = glm::length(glm::vec3(row(m, 1)));
  least_radius_ = least_pixels / std::max(focal * 0.5f * height, 1e-12f);
}

bool ShownSize::big_enough(const BoundingSphere& sphere, const glm::mat4& world) const {
  auto [centre, radius] = placed(sphere, world);
  float w = glm::dot(glm::vec3(depth_row_), centre) + depth_row_.w;
  return w <= radius || radius >= least_radius_ * w;
}

}  // namespace furrow
