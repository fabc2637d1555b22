#include "game/missions/passenger/ArrowMovement.hpp"

namespace furrow::game {

void ArrowMovement::describe(ClassInfo<ArrowMovement>& c) {
  c.field("CheckPoints", &ArrowMovement::CheckPoints);
}

// The checkpoint is taken at the arrow's own height, so the arrow's forward stays horizontal.
void ArrowMovement::on_frame() {
  GameObject& arrow = owner();
  glm::vec3 target = CheckPoints.at(0)->position();
  target.y = arrow.position().y;
  arrow.look_at(target, arrow.up());
}

}  // namespace furrow::game
