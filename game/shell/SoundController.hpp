#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// Pauses every sound while its object is shown.
class SoundController : public Behaviour {
  FURROW_COMPONENT(SoundController)
 public:
  void on_enable() override;
  void on_disable() override;
};

}  // namespace furrow::game
