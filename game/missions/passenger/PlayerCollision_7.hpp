#pragma once

#include "game/missions/passenger/stop_trigger.hpp"

namespace furrow::game {

// Stop trigger of the seventh route: four stops; the last one's tag is spelt "Flevel2.3".
class PlayerCollision_7 : public stop_trigger_of<PlayerCollision_7> {
  FURROW_COMPONENT(PlayerCollision_7)
 public:
  static const stop_route& table();
};

}  // namespace furrow::game
