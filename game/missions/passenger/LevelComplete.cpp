#include "game/missions/passenger/LevelComplete.hpp"

namespace furrow::game {

void LevelComplete::describe(ClassInfo<LevelComplete>& c) {
  c.field("c", &LevelComplete::c)
      .field("Cubes", &LevelComplete::Cubes)
      .field("Levelcomplete", &LevelComplete::Levelcomplete);
}

// A count past the last entry of `Cubes` ends the contact before the completion test.
void LevelComplete::on_trigger(ObjectRef other) {
  if (other->tag() == "Comp") {
    ++c;
    Cubes.at(c)->set_active(false);
  }
  if (c >= contacts_to_complete) Levelcomplete->set_active(true);
}

}  // namespace furrow::game
