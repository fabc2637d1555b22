#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// Keeps the label on its object in the current interface language; "@@" in a text is a line break.
class LocalizationText : public Behaviour {
  FURROW_COMPONENT(LocalizationText)
 public:
  std::string key = " ";

  static void describe(ClassInfo<LocalizationText>& c);
  void on_create() override { apply(); }
  void on_frame() override { apply(); }
  // Shows `new_key`'s text from now on, this frame already.
  void set_key(std::string new_key) {
    key = std::move(new_key);
    apply();
  }

 private:
  std::optional<std::string> text() const;
  void apply();
};

}  // namespace furrow::game
