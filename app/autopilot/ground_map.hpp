#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/handle.hpp"

namespace furrow {
class Runtime;
}

namespace furrow::autopilot {

// Where a vehicle can drive, on a grid of square cells over the ground seen from above (x, z):
// a cell is blocked when a solid collider that stays put stands in it between a little above the
// vehicle's wheels and its roof, grown by the vehicle's clearance. Triggers, moving bodies and
// the vehicle's own parts block nothing.
class GroundMap {
 public:
  static constexpr float cell_size = 1.0f;  // metres

  // The map of `runtime`'s switched-on colliders around `vehicle`, which stands at the ground.
  static GroundMap around(const Runtime& runtime, ObjectRef vehicle, float clearance);
  // The same, reaching far enough to take in `goal` too (a way may lead past what stands).
  static GroundMap around(const Runtime& runtime, ObjectRef vehicle, float clearance,
                          glm::vec2 goal);

  bool blocked(glm::vec2 point) const;
  // Whether the straight line between the points crosses no blocked cell.
  bool clear_line(glm::vec2 from, glm::vec2 to) const;
  // The turning points of a short way from `from` to `to` around what is blocked, ending at
  // `to` (or at the free cell nearest it when `to` is blocked); empty when no way exists.
  std::vector<glm::vec2> path(glm::vec2 from, glm::vec2 to) const;

 private:
  GroundMap(glm::vec2 origin, glm::ivec2 cells);
  void block(glm::vec2 low, glm::vec2 high);
  bool inside(glm::ivec2 c) const {
    return c.x >= 0 && c.y >= 0 && c.x < cells_.x && c.y < cells_.y;
  }
  bool blocked_cell(glm::ivec2 c) const { return !inside(c) || blocked_[index(c)]; }
  std::size_t index(glm::ivec2 c) const {
    return static_cast<std::size_t>(c.y) * static_cast<std::size_t>(cells_.x) +
           static_cast<std::size_t>(c.x);
  }
  glm::ivec2 cell_of(glm::vec2 point) const;
  glm::vec2 centre_of(glm::ivec2 c) const;
  glm::ivec2 nearest_free(glm::ivec2 c) const;
  std::vector<glm::vec2> shortened(const std::vector<glm::ivec2>& cells, glm::vec2 from,
                                   glm::vec2 to) const;

  glm::vec2 origin_;  // the low corner of cell (0, 0)
  glm::ivec2 cells_;  // along x and z
  std::vector<std::uint8_t> blocked_;
};

}  // namespace furrow::autopilot
