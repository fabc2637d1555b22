#pragma once

#include "game/missions/passenger/stop_trigger.hpp"

namespace furrow::game {

// Stop trigger of the fourth route: five stops, the last ends it.
class NewBehaviourScript : public stop_trigger_of<NewBehaviourScript> {
  FURROW_COMPONENT(NewBehaviourScript)
 public:
  static const stop_route& table();
};

}  // namespace furrow::game
