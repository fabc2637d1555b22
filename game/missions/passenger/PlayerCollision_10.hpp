#pragma once

#include "game/missions/passenger/stop_trigger.hpp"

namespace furrow::game {

// Stop trigger of the tenth route: the ninth route's stops go on to "stop" and end at "stopf".
class PlayerCollision_10 : public stop_trigger_of<PlayerCollision_10> {
  FURROW_COMPONENT(PlayerCollision_10)
 public:
  static const stop_route& table();
};

}  // namespace furrow::game
