#pragma once

#include "game/missions/passenger/stop_trigger.hpp"

namespace furrow::game {

// Stop trigger of the first route: a pick-up, the drop-off that ends it, and a failure zone; its
// indicator waits 3 s.
class PlayerCollision_1 : public stop_trigger_of<PlayerCollision_1> {
  FURROW_COMPONENT(PlayerCollision_1)
 public:
  static const stop_route& table();
};

}  // namespace furrow::game
