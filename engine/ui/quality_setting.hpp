#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/canvas.hpp"

namespace furrow {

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
