/*
 * Turns its object about the world's y axis each frame, reading the target's position anew so that
 * the orbit's centre follows a moving target.
 */
#include "game/vehicle/Cameramove.hpp"

namespace furrow::game {

void Cameramove::describe(ClassInfo<Cameramove>& c) {
  c.field("Target", &Cameramove::Target).field("rotationangle", &Cameramove::rotationangle);
}

void Cameramove::on_frame() {
  owner().rotate_around(Target->position(), glm::vec3(0, 1, 0), rotationangle);
}

}  // namespace furrow::game
