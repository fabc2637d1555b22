/*
 * Turns its object about its own Z axis by sp degrees a frame, regardless of frame length.
 */
#include "game/vehicle/Rotation.hpp"

namespace furrow::game {

void Rotation::describe(ClassInfo<Rotation>& c) {
  c.field("sp", &Rotation::sp);
}

void Rotation::on_frame() {
  owner().set_local_rotation(owner().local_rotation() * euler_degrees({0, 0, sp}));
}

}  // namespace furrow::game
