#pragma once

#include <array>

#include "engine/core/behaviour.hpp"
#include "engine/data/registry.hpp"

namespace furrow {

// The full-screen effects the renderer can add over a camera's picture.
enum class ScreenEffectKind { reflection, glow };

template <>
struct EnumNames<ScreenEffectKind> {
  static constexpr std::array names = {"Reflection", "Glow"};
};

// One screen effect; it is drawn while the behaviour is enabled and its object active (headless
// it is only that state). In scene files: "effect" ("Reflection" or "Glow"), "enabled".
class ScreenEffect : public Behaviour {
  FURROW_COMPONENT(ScreenEffect)
 public:
  static void describe(ClassInfo<ScreenEffect>& c);

  ScreenEffectKind effect() const { return effect_; }
  bool on() const { return is_active_and_enabled(); }

 private:
  ScreenEffectKind effect_ = ScreenEffectKind::reflection;
};

}  // namespace furrow
