#include "game/missions/tractor/field_texture_change.hpp"

#include "game/shell/MainMenu.hpp"

namespace furrow::game {

void field_texture_change::describe(ClassInfo<field_texture_change>& c) {
  c.field("fieldMaterial", &field_texture_change::fieldMaterial)
      .field("cultivatedTexture", &field_texture_change::cultivatedTexture)
      .field("seeded", &field_texture_change::seeded)
      .field("default1", &field_texture_change::default1);
}

// The material is shared, so in the other missions the field keeps whatever look it had.
void field_texture_change::on_create() {
  const int mission = MainMenu::levelNo;
  if (mission == 3 || mission == 4) show(cultivatedTexture);
  if (mission >= 5 && mission <= 7) show(seeded);
}

void field_texture_change::show(const TextureRef& texture) {
  if (!fieldMaterial) throw MissingReference("missing fieldMaterial");
  fieldMaterial->main_texture = texture;
}

}  // namespace furrow::game
