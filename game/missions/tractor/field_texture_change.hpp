#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/assets.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// Gives the field's shared material the cultivated or the seeded look for the mission.
class field_texture_change : public Behaviour {
  FURROW_COMPONENT(field_texture_change)
 public:
  MaterialRef fieldMaterial;
  TextureRef cultivatedTexture;
  TextureRef seeded;
  TextureRef default1;  // configured in the scene; nothing applies it

  static void describe(ClassInfo<field_texture_change>& c);
  void on_create() override;

 private:
  void show(const TextureRef& texture);
};

}  // namespace furrow::game
