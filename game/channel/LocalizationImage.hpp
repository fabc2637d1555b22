#pragma once

#include <string>

#include "engine/core/runtime.hpp"
#include "engine/data/assets.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// Shows the Chinese or the English picture on its object's image, following the language.
class LocalizationImage : public Behaviour {
  FURROW_COMPONENT(LocalizationImage)
 public:
  TextureRef zh;
  TextureRef en;
  std::string key;  // the language last applied

  static void describe(ClassInfo<LocalizationImage>& c);
  void on_create() override { apply(); }
  void on_frame() override;

 private:
  void apply();
};

}  // namespace furrow::game
