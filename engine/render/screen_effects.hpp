#pragma once

#include <array>

#include "engine/core/behaviour.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/canvas.hpp"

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

// The player's graphics quality control: "Cycle" steps the platform's quality level, from the
// top back to 0, keeps it in the profile store under "quality" and shows it on "label". At
// creation it brings back the stored level. In scene files: "label" (a Label's object id).
class QualitySetting : public Behaviour {
  FURROW_COMPONENT(QualitySetting)
 public:
  static constexpr const char* store_key = "quality";

  static void describe(ClassInfo<QualitySetting>& c);

  void on_create() override;
  void cycle();
  void set_label(Ref<Label> label) { label_ = std::move(label); }

 private:
  void show() const;

  Ref<Label> label_;
};

}  // namespace furrow
