#pragma once

#include "game/missions/passenger/stop_trigger.hpp"

namespace furrow::game {

// Stop trigger of the ninth route: a first pick-up at "s", then the eighth route's stops.
class PlayerCollision_9 : public stop_trigger_of<PlayerCollision_9> {
  FURROW_COMPONENT(PlayerCollision_9)
 public:
  static const stop_route& table();
};

}  // namespace furrow::game
