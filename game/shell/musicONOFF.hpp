#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// Pauses every sound while its object is shown, and says so in `isSound`.
class musicONOFF : public Behaviour {
  FURROW_COMPONENT(musicONOFF)
 public:
  static bool isSound;  // true while a musicONOFF object is shown

  static void describe(ClassInfo<musicONOFF>& c);
  void on_enable() override;
  void on_disable() override;
};

}  // namespace furrow::game
