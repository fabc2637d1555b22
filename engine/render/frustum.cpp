#include "engine/render/frustum.hpp"

#include <algorithm>

namespace furrow {

Frustum::Frustum(const glm::mat4& m) {
  // A point is inside when −w ≤ x, y, z ≤ w in clip space: each plane is the last row plus or
  // minus one of the others.
  auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  for (int axis = 0; axis < 3; ++axis) {
    planes_[2 * axis] = row(3) + row(axis);
    planes_[2 * axis + 1] = row(3) - row(axis);
  }
  for (glm::vec4& plane : planes_) plane /= std::max(glm::length(glm::vec3(plane)), 1e-12f);
}

bool Frustum::may_see(const BoundingSphere& sphere, const glm::mat4& world) const {
  glm::vec3 centre = glm::vec3(world * glm::vec4(sphere.centre, 1));
  float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                          glm::length(glm::vec3(world[2]))});
  float radius = sphere.radius * scale;
  for (const glm::vec4& plane : planes_) {
    if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
  }
  return true;
}

}  // namespace furrow
