#pragma once

#include "game/missions/passenger/stop_trigger.hpp"

namespace furrow::game {

// Stop trigger of the second route: two pick-ups and the drop-off that ends it.
class PlayerCollision_2 : public stop_trigger_of<PlayerCollision_2> {
  FURROW_COMPONENT(PlayerCollision_2)
 public:
  static const stop_route& table();
};

}  // namespace furrow::game
