#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// On the level-complete panel: each showing raises "levels" to the mission after the one played.
class level_unlock : public Behaviour {
  FURROW_COMPONENT(level_unlock)
 public:
  void on_enable() override;
};

}  // namespace furrow::game
