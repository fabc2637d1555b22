#pragma once

#include "game/missions/passenger/stop_trigger.hpp"

namespace furrow::game {

// Stop trigger of the sixth route: three stops, the last ends it.
class PlyerCollision_6 : public stop_trigger_of<PlyerCollision_6> {
  FURROW_COMPONENT(PlyerCollision_6)
 public:
  static const stop_route& table();
};

}  // namespace furrow::game
