#pragma once

#include "game/missions/passenger/stop_trigger.hpp"

namespace furrow::game {

// Stop trigger of the fifth route: seven stops, the last ends it.
class NewBehaviourScript1 : public stop_trigger_of<NewBehaviourScript1> {
  FURROW_COMPONENT(NewBehaviourScript1)
 public:
  static const stop_route& table();
};

}  // namespace furrow::game
