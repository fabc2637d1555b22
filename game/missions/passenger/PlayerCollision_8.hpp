#pragma once

#include "game/missions/passenger/stop_trigger.hpp"

namespace furrow::game {

// Stop trigger of the eighth route: the seventh route's stops under the tags "FLevel3" …
// "FLevel3.3".
class PlayerCollision_8 : public stop_trigger_of<PlayerCollision_8> {
  FURROW_COMPONENT(PlayerCollision_8)
 public:
  static const stop_route& table();
};

}  // namespace furrow::game
