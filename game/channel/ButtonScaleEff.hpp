#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"
#include "engine/render/animation.hpp"

namespace furrow::game {

// A button that pulses in size while the game runs; when the game pauses, the unscaled
// animation player on its object takes over.
class ButtonScaleEff : public Behaviour {
  FURROW_COMPONENT(ButtonScaleEff)
 public:
  float scaleStartValue = 1;
  float scaleEndValue = 1.4f;
  float scaleCD = 0.015f;
  Ref<Animator> animator;
  bool isAdd = true;

  static void describe(ClassInfo<ButtonScaleEff>& c);
  void on_enable() override;
  void on_physics_step() override;

 private:
  Sequence pulse();
};

}  // namespace furrow::game
