/*
 * Binds the "effect" field of scene files to the component's kind.
 */
#include "engine/render/screen_effects.hpp"

namespace furrow {

void ScreenEffect::describe(ClassInfo<ScreenEffect>& c) {
  c.field("effect", &ScreenEffect::effect_);
}

}  // namespace furrow
