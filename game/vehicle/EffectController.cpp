/*
 * Checks the quality level every frame and switches both screen effects on or off to match, so a
 * changed setting takes hold without a restart. An effect that is not there is skipped.
 */
#include "game/vehicle/EffectController.hpp"

#include "engine/platform/platform.hpp"

namespace furrow::game {

void EffectController::describe(ClassInfo<EffectController>& c) {
  c.field("generate2dReflection", &EffectController::generate2dReflection)
      .field("glowEffect", &EffectController::glowEffect);
}

void EffectController::on_frame() {
  const bool on = runtime().system<Platform>().quality_level() >= lowest_effects_level;
  for (const Ref<ScreenEffect>& effect : {generate2dReflection, glowEffect}) {
    if (ScreenEffect* present = effect.try_get()) present->set_enabled(on);
  }
}

}  // namespace furrow::game
