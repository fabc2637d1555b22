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

// How large a perspective view shows a ball, to leave out what it would show too small to see.
class ShownSize {
 public:
  // A view `height` pixels tall; balls shown less than `least_pixels` in radius are too small.
  ShownSize(const glm::mat4& view_projection, float height, float least_pixels);

  // Whether `sphere`, placed by `world`, shows at least the least radius; a ball around the eye
  // or behind it always does.
  bool big_enough(const BoundingSphere& sphere, const glm::mat4& world) const;

 private:
  glm::vec4 depth_row_{0};  // the matrix's last row: a point's clip-space w
  float least_radius_ = 0;  // metres per unit of w below which a ball is too small
};

}  // namespace furrow
