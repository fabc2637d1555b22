#include "game/shell/tractorSelection.hpp"

#include "engine/store/profile_store.hpp"
#include "game/shell/profile_keys.hpp"

namespace furrow::game {

void tractorSelection::describe(ClassInfo<tractorSelection>& c) {
  c.field("tractorMaterial", &tractorSelection::tractorMaterial)
      .field("redtractor", &tractorSelection::redtractor)
      .field("greentractor", &tractorSelection::greentractor)
      .field("orangeTractor", &tractorSelection::orangeTractor)
      .field("bluTractor", &tractorSelection::bluTractor);
}

// An unknown colour leaves the material as the scene saved it.
void tractorSelection::on_create() {
  const std::string colour = runtime().store().read_text(keys::tractor);
  const TextureRef* paint = colour == "red"      ? &redtractor
                            : colour == "green"  ? &greentractor
                            : colour == "orange" ? &orangeTractor
                            : colour == "blue"   ? &bluTractor
                                                 : nullptr;
  if (paint == nullptr) return;
  if (!tractorMaterial) throw MissingReference("missing tractorMaterial");
  tractorMaterial->main_texture = *paint;
}

}  // namespace furrow::game
