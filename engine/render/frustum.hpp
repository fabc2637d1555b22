#pragma once

#include <array>

#include <glm/glm.hpp>

namespace furrow {

// A ball around a mesh's vertices, in the mesh's own space.
struct BoundingSphere {
  glm::vec3 centre{0};
  float radius = 0;
};

// The six planes of what a view-projection matrix (a camera's, or the sun's box for the shadow
// map) shows; a renderer asks it which pieces to send and leaves out the rest.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& view_projection);

  // Whether `sphere`, placed by `world`, may touch the view: false only when it lies wholly
  // outside one plane. `world` may scale unevenly; its widest axis is taken.
  bool may_see(const BoundingSphere& sphere, const glm::mat4& world) const;

 private:
  std::array<glm::vec4, 6> planes_;  // inward normal (unit length) and offset
};

}  // namespace furrow
