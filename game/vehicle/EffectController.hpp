#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"
#include "engine/render/screen_effects.hpp"

namespace furrow::game {

// Turns the reflection and glow effects on above quality level 2 and off otherwise.
class EffectController : public Behaviour {
  FURROW_COMPONENT(EffectController)
 public:
  static constexpr int lowest_effects_level = 3;

  Ref<ScreenEffect> generate2dReflection;  // may be absent
  Ref<ScreenEffect> glowEffect;            // may be absent

  static void describe(ClassInfo<EffectController>& c);
  void on_frame() override;
};

}  // namespace furrow::game
