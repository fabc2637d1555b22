/*
 * Picks an arrow set from MainMenu::levelNo once, at creation, so the mission must be chosen
 * before this component is created.
 */
#include "game/missions/passenger/arrows.hpp"

#include "game/shell/MainMenu.hpp"

namespace furrow::game {

void arrows::describe(ClassInfo<arrows>& c) {
  c.field("randomarrows", &arrows::randomarrows)
      .field("level9arrows", &arrows::level9arrows)
      .field("citytarrows", &arrows::citytarrows)
      .field("kotanaiarrows", &arrows::kotanaiarrows)
      .field("cityfarrows", &arrows::cityfarrows);
}

// Returns a pointer to the member so that null can mean no set: mission 8 gives randomarrows,
// mission 3 gives null.
ObjectRef* arrows::set_for(int mission) {
  switch (mission) {
    case 2:
    case 4:
    case 6:
    case 8:
    case 10:
      return &randomarrows;
    case 9:
      return &level9arrows;
    case 12:
      return &citytarrows;
    case 14:
      return &kotanaiarrows;
    case 15:
      return &cityfarrows;
    default:
      return nullptr;
  }
}

// No set is ever hidden again; other missions show none.
void arrows::on_create() {
  if (ObjectRef* set = set_for(MainMenu::levelNo)) (*set)->set_active(true);
}

}  // namespace furrow::game
