#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/driving.hpp"

namespace furrow::autopilot {

// The autopilot's driver: follows a way of turning points (x, z) to its end, where it stops
// (or, given `run_on` metres, drives on over the end as if the way went on), and keeps count of
// how long it has made no progress.
class RouteDriver : public DrivingController {
 public:
  static constexpr float pass_radius = 3.0f;  // metres: a turning point this close is passed
  static constexpr float progress = 1.0f;     // metres of way that count as progress

  RouteDriver(std::vector<glm::vec2> way, float max_kmh, float run_on = 0);

  void before_step(const Vehicle* vehicle) override;
  bool arrived() const { return seeker_.arrived(); }
  // Game seconds since the way left last grew `progress` shorter.
  double stalled_seconds() const { return stalled_; }
  // The turning point it steers to now.
  glm::vec2 heading_for() const { return way_[next_]; }

 private:
  float remaining(glm::vec2 from) const;

  std::vector<glm::vec2> way_;
  std::size_t next_ = 0;
  float max_kmh_;
  float run_on_;
  PointSeeker seeker_;
  float shortest_ = 0;
  double stalled_ = 0;
};

}  // namespace furrow::autopilot
