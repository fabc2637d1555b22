#pragma once

#include "game/missions/passenger/stop_trigger.hpp"

namespace furrow::game {

// Stop trigger of the third route: four stops, the last ends it.
class NewBehaviourScript2 : public stop_trigger_of<NewBehaviourScript2> {
  FURROW_COMPONENT(NewBehaviourScript2)
 public:
  static const stop_route& table();
};

}  // namespace furrow::game
