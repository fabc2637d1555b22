/*
 * Reads the stored colour name once, when the object is created, and turns it into an index that
 * selects both the texture and the model's paint colour. The tractor material is required as soon
 * as the colour is known, while the model paint is optional.
 */
#include "game/shell/tractorSelection.hpp"

#include "engine/store/profile_store.hpp"
#include "game/shell/profile_keys.hpp"

namespace furrow::game {

void tractorSelection::describe(ClassInfo<tractorSelection>& c) {
  c.field("tractorMaterial", &tractorSelection::tractorMaterial)
      .field("redtractor", &tractorSelection::redtractor)
      .field("greentractor", &tractorSelection::greentractor)
      .field("orangeTractor", &tractorSelection::orangeTractor)
      .field("bluTractor", &tractorSelection::bluTractor)
      .field("modelPaint", &tractorSelection::modelPaint)
      .field("paintColors", &tractorSelection::paintColors);
}

// An unknown colour leaves the material as the scene saved it.
void tractorSelection::on_create() {
  const std::string colour = runtime().store().read_text(keys::tractor);
  // This order must match both the indices chosen below and the order of paintColors.
  const TextureRef* paints[] = {&redtractor, &greentractor, &orangeTractor, &bluTractor};
  // The array's size, 4, stands for "no match", since it can never be a valid index.
  const std::size_t chosen = colour == "red"      ? 0
                             : colour == "green"  ? 1
                             : colour == "orange" ? 2
                             : colour == "blue"   ? 3
                                                  : std::size(paints);
  if (chosen == std::size(paints)) return;
  if (!tractorMaterial) throw MissingReference("missing tractorMaterial");
  tractorMaterial->main_texture = *paints[chosen];
  // A short colour list only skips this step: with three entries "blue" (3) still gets its
  // texture, but the model paint keeps its colour.
  if (modelPaint && chosen < paintColors.size()) modelPaint->color = paintColors[chosen];
}

}  // namespace furrow::game
