/*
 * Turns the solid colliders around a vehicle into a grid of free and blocked cells, then searches
 * that grid for a way to drive. `around` gathers obstacle boxes, sizes the grid to hold them, the
 * vehicle and the goal, and marks the covered cells; later movement in the scene needs a new map.
 * `path` moves both ends to free cells, runs A* between them and hands the chain of cells to
 * `shortened`, which keeps the turning points. Cells off the grid count as blocked, which keeps
 * the search and its indexing in range. In the 2D vectors, y holds the world's z.
 */
#include "app/autopilot/ground_map.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "engine/core/runtime.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"

namespace furrow::autopilot {

namespace {

constexpr float wheel_clearance = 0.5f;  // metres above the ground a vehicle drives over
constexpr float roof_height = 3.0f;      // metres above the ground it needs free
// Without this strip an obstacle at the map's edge could not be driven round, because cells off
// the map count as blocked.
constexpr float margin = 20;             // metres of open ground around everything mapped

glm::vec2 flat(glm::vec3 v) {
  return {v.x, v.z};
}

bool within(const GameObject& object, const GameObject& root) {
  for (const GameObject* at = &object; at; at = at->parent().try_get()) {
    if (at == &root) return true;
  }
  return false;
}

// Whether a body that physics moves carries the collider (it may be pushed out of the way).
bool carried_by_moving_body(const GameObject& object) {
  for (const GameObject* at = &object; at; at = at->parent().try_get()) {
    if (const auto* body = at->get<Rigidbody>()) return !body->is_kinematic();
  }
  return false;
}

// A box on the ground already grown by the clearance, so the search can treat the vehicle as a
// single point.
struct Obstacle {
  glm::vec2 low;
  glm::vec2 high;
};

std::vector<Obstacle> obstacles(const Runtime& runtime, const GameObject& vehicle,
                                float clearance) {
  const float ground = vehicle.position().y;
  std::vector<Obstacle> found;
  for (const Ref<Collider>& ref : runtime.system<Physics>().colliders()) {
    const Collider* collider = ref.try_get();
    if (!collider || collider->is_trigger()) continue;
    const GameObject& owner = collider->owner();
    // The vehicle's own colliders would otherwise block the cell it starts from.
    if (within(owner, vehicle) || carried_by_moving_body(owner)) continue;
    Bounds bounds = collider->world_bounds();
    // Heights are measured from the vehicle's own y for the whole map. With the vehicle at y = 10,
    // a kerb whose top is at 10.3 and a bridge whose underside is at 13.5 are both left out, while
    // a wall from 10 to 12 is kept.
    if (bounds.max.y < ground + wheel_clearance || bounds.min.y > ground + roof_height) continue;
    found.push_back({flat(bounds.min) - clearance, flat(bounds.max) + clearance});
  }
  return found;
}

}  // namespace

GroundMap::GroundMap(glm::vec2 origin, glm::ivec2 cells)
    : origin_(origin),
      cells_(cells),
      blocked_(static_cast<std::size_t>(cells.x) * static_cast<std::size_t>(cells.y), 0) {}

GroundMap GroundMap::around(const Runtime& runtime, ObjectRef vehicle, float clearance) {
  return around(runtime, vehicle, clearance, flat(vehicle->position()));
}

GroundMap GroundMap::around(const Runtime& runtime, ObjectRef vehicle, float clearance,
                            glm::vec2 goal) {
  const GameObject& car = vehicle.get();
  std::vector<Obstacle> blocks = obstacles(runtime, car, clearance);
  glm::vec2 low = glm::min(flat(car.position()), goal);
  glm::vec2 high = glm::max(flat(car.position()), goal);
  for (const Obstacle& o : blocks) {
    low = glm::min(low, o.low);
    high = glm::max(high, o.high);
  }
  low -= margin;
  high += margin;
  // Rounded up so that the last, partly covered cell still belongs to the map: a span of 52.3 m
  // gives 53 cells.
  glm::ivec2 cells = glm::ivec2(glm::ceil((high - low) / cell_size));
  GroundMap map(low, cells);
  for (const Obstacle& o : blocks) map.block(o.low, o.high);
  return map;
}

// Marks each cell the box touches, including those it covers in part: with the origin at 0, a box
// from 1.2 to 3.7 along x blocks cells 1 to 3. The range is clamped to the grid because `index`
// does no checking of its own.
void GroundMap::block(glm::vec2 low, glm::vec2 high) {
  glm::ivec2 from = glm::max(cell_of(low), glm::ivec2(0));
  glm::ivec2 to = glm::min(cell_of(high), cells_ - 1);
  for (int z = from.y; z <= to.y; ++z) {
    for (int x = from.x; x <= to.x; ++x) blocked_[index({x, z})] = 1;
  }
}

glm::ivec2 GroundMap::cell_of(glm::vec2 point) const {
  // Floor, not a plain cast, keeps points just below the origin outside: -0.3 becomes cell -1,
  // where truncation would give cell 0.
  return glm::ivec2(glm::floor((point - origin_) / cell_size));
}

glm::vec2 GroundMap::centre_of(glm::ivec2 c) const {
  return origin_ + (glm::vec2(c) + 0.5f) * cell_size;
}

bool GroundMap::blocked(glm::vec2 point) const {
  return blocked_cell(cell_of(point));
}

bool GroundMap::clear_line(glm::vec2 from, glm::vec2 to) const {
  const float length = glm::length(to - from);
  // Samples lie at most a quarter of a cell apart, with both ends included: 3 m gives 12 steps and
  // 13 points. The minimum of 1 avoids dividing by zero when the points coincide.
  const int samples = std::max(1, static_cast<int>(std::ceil(length / (cell_size / 4))));
  for (int i = 0; i <= samples; ++i) {
    if (blocked(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(samples))))
      return false;
  }
  return true;
}

// The free cell nearest `c`, by rings of growing size; `c` itself when nothing is free.
glm::ivec2 GroundMap::nearest_free(glm::ivec2 c) const {
  if (!blocked_cell(c)) return c;
  const int reach = std::max(cells_.x, cells_.y);
  for (int ring = 1; ring < reach; ++ring) {
    glm::ivec2 best = c;
    float best_distance = std::numeric_limits<float>::infinity();
    for (int dz = -ring; dz <= ring; ++dz) {
      for (int dx = -ring; dx <= ring; ++dx) {
        // Only the rim of the square is looked at, as smaller rings have already been found
        // blocked. Within a ring a straight neighbour (distance 1) beats a diagonal one (1.41),
        // and ties go to the first found.
        if (std::max(std::abs(dx), std::abs(dz)) != ring) continue;
        glm::ivec2 at = c + glm::ivec2(dx, dz);
        float distance = glm::length(glm::vec2(dx, dz));
        if (!blocked_cell(at) && distance < best_distance) {
          best = at;
          best_distance = distance;
        }
      }
    }
    if (best != c) return best;
  }
  return c;
}

std::vector<glm::vec2> GroundMap::path(glm::vec2 from, glm::vec2 to) const {
  const glm::ivec2 start = nearest_free(cell_of(from));
  const glm::ivec2 goal = nearest_free(cell_of(to));
  // `nearest_free` hands back a blocked cell when nothing is free, so its result has to be checked
  // here.
  if (blocked_cell(start) || blocked_cell(goal)) return {};
  const glm::vec2 end = goal == cell_of(to) ? to : centre_of(goal);

  // A* over the cells, eight ways; a diagonal step needs both cells beside it free.
  const auto heuristic = [&](glm::ivec2 c) {
    glm::vec2 d = glm::abs(glm::vec2(c - goal));
    return std::max(d.x, d.y) + (std::sqrt(2.0f) - 1) * std::min(d.x, d.y);
  };
  std::vector<float> cost(blocked_.size(), std::numeric_limits<float>::infinity());
  std::vector<std::int64_t> came_from(blocked_.size(), -1);
  using Open = std::pair<float, std::size_t>;
  std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
  cost[index(start)] = 0;
  open.push({heuristic(start), index(start)});
  while (!open.empty()) {
    // A cell can be queued again when a cheaper way to it turns up. The outdated entry does no
    // harm: it expands with the current `cost[at]`, so it improves nothing.
    const std::size_t at = open.top().second;
    open.pop();
    const glm::ivec2 c{static_cast<int>(at % static_cast<std::size_t>(cells_.x)),
                       static_cast<int>(at / static_cast<std::size_t>(cells_.x))};
    if (c == goal) break;
    for (int dz = -1; dz <= 1; ++dz) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx == 0 && dz == 0) continue;
        const glm::ivec2 next = c + glm::ivec2(dx, dz);
        if (blocked_cell(next)) continue;
        if (dx != 0 && dz != 0 && (blocked_cell({c.x + dx, c.y}) || blocked_cell({c.x, c.y + dz})))
          continue;
        const float step = dx != 0 && dz != 0 ? std::sqrt(2.0f) : 1.0f;
        const float through = cost[at] + step;
        if (through >= cost[index(next)]) continue;
        cost[index(next)] = through;
        came_from[index(next)] = static_cast<std::int64_t>(at);
        open.push({through + heuristic(next), index(next)});
      }
    }
  }
  // The start has no predecessor either, so a goal in the start cell must not be taken for an
  // unreachable one.
  if (start != goal && came_from[index(goal)] < 0) return {};
  std::vector<glm::ivec2> cells;
  // Walks back from the goal until the -1 of the start. An index splits into row and column by the
  // grid's width: at 50 cells wide, 103 is x = 3, z = 2.
  for (std::int64_t at = static_cast<std::int64_t>(index(goal)); at >= 0;
       at = came_from[static_cast<std::size_t>(at)]) {
    const auto i = static_cast<std::size_t>(at);
    cells.push_back({static_cast<int>(i % static_cast<std::size_t>(cells_.x)),
                     static_cast<int>(i / static_cast<std::size_t>(cells_.x))});
  }
  std::reverse(cells.begin(), cells.end());
  return shortened(cells, centre_of(start), end);
}

// The turning points of a way through `cells`: from each point on, the farthest cell still in
// straight sight, then the end.
std::vector<glm::vec2> GroundMap::shortened(const std::vector<glm::ivec2>& cells, glm::vec2 from,
                                            glm::vec2 to) const {
  std::vector<glm::vec2> points;
  glm::vec2 at = from;
  std::size_t next = 0;
  while (next < cells.size() && !clear_line(at, to)) {
    std::size_t farthest = next;
    // The scan goes on past cells out of sight, because a later one may be visible again. If none
    // is visible, `farthest` stays at `next`, so each round uses up at least one cell and the loop
    // ends.
    for (std::size_t i = next; i < cells.size(); ++i) {
      if (clear_line(at, centre_of(cells[i]))) farthest = i;
    }
    at = centre_of(cells[farthest]);
    points.push_back(at);
    next = farthest + 1;
  }
  points.push_back(to);
  return points;
}

}  // namespace furrow::autopilot
