#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// A character that plays its dying clip when a "Truck" hits it and is removed 5 s later.
class dieanim : public Behaviour {
  FURROW_COMPONENT(dieanim)
 public:
  static constexpr double removal_delay = 5;  // seconds of game time after the hit

  void on_collision(ObjectRef other) override;
};

}  // namespace furrow::game
