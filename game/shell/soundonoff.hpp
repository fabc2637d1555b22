#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// Mutes the listener while its object is shown; hiding it restores the volume unless paused.
class soundonoff : public Behaviour {
  FURROW_COMPONENT(soundonoff)
 public:
  void on_enable() override;
  void on_disable() override;
};

}  // namespace furrow::game
