#include "game/missions/tractor/LandCultivateByIn.hpp"

#include "engine/physics/colliders.hpp"
#include "game/missions/tractor/GasButton.hpp"

namespace furrow::game {

void LandCultivateByIn::describe(ClassInfo<LandCultivateByIn>& c) {
  c.field("field", &LandCultivateByIn::field)
      .field("tractor", &LandCultivateByIn::tractor)
      .field("Invisible_Cube", &LandCultivateByIn::Invisible_Cube)
      .field("pieceTemplate", &LandCultivateByIn::pieceTemplate)
      .field("obj1", &LandCultivateByIn::obj1)
      .field("obj2", &LandCultivateByIn::obj2)
      .field("toggle", &LandCultivateByIn::toggle)
      .field("c", &LandCultivateByIn::c);
}

void LandCultivateByIn::on_start() {
  toggle = false;
  start_sequence(lay_trail());
}

Sequence LandCultivateByIn::lay_trail() {
  co_await next_frame();
  for (;;) {
    if (working_in_field()) place_piece();
    co_await next_frame();
  }
}

// While the game is paused the vehicle stands still, so no piece is laid: each would only pile
// onto the last one, frame after frame, for as long as the pause lasts.
bool LandCultivateByIn::working_in_field() const {
  if (runtime().time_scale() == 0) return false;
  Bounds area = field->require<BoxCollider>().world_bounds();
  return area.contains(tractor->position()) && GasButton::Swap;
}

// The placements alternate: below the marker, then a little higher at the first piece's depth.
void LandCultivateByIn::place_piece() {
  const glm::vec3 marker = Invisible_Cube->position();
  if (!toggle) {
    toggle = true;
    glm::vec3 at{marker.x, marker.y - first_drop, marker.z};
    obj1 = runtime().clone(pieceTemplate, at, Invisible_Cube->rotation());
  } else {
    toggle = false;
    runtime().log().info("2nd obj");
    glm::vec3 at{marker.x, marker.y - second_drop, obj1->position().z};
    obj2 = runtime().clone(pieceTemplate, at, owner().rotation());
  }
  ++c;
}

}  // namespace furrow::game
