/*
 * Spins its object by multiplying a Z turn of speed degrees onto the right of its local rotation.
 */
#include "game/vehicle/Rotate.hpp"

namespace furrow::game {

void Rotate::describe(ClassInfo<Rotate>& c) {
  c.field("speed", &Rotate::speed);
}

void Rotate::on_frame() {
  owner().set_local_rotation(owner().local_rotation() * euler_degrees({0, 0, speed}));
}

}  // namespace furrow::game
