/*
 * Steps one object towards another's position and rotation, one frame's worth for each call of
 * onpointerdownfn. No progress is stored: each call starts from the moved object's current pose.
 */
#include "game/vehicle/ObjectUpDown.hpp"

#include <algorithm>

namespace furrow::game {

namespace {

// Normalized linear blend along the shorter way round.
glm::quat nlerp(glm::quat from, glm::quat to, float t) {
  // q and -q are the same rotation, so flipping the sign changes only the path of the blend, not
  // where it ends.
  if (glm::dot(from, to) < 0) to = -to;
  return glm::normalize(from * (1 - t) + to * t);
}

}  // namespace

void ObjectUpDown::describe(ClassInfo<ObjectUpDown>& c) {
  c.field("movedObject", &ObjectUpDown::movedObject)
      .field("movetotarget", &ObjectUpDown::movetotarget);
  c.operation("onpointerdownfn", &ObjectUpDown::onpointerdownfn)
      .operation("onpointerupfn", &ObjectUpDown::onpointerupfn);
}

void ObjectUpDown::onpointerdownfn() {
  const float dt = static_cast<float>(runtime().time().delta);
  GameObject& moved = *movedObject;
  const GameObject& goal = *movetotarget;
  moved.set_position(move_towards(moved.position(), goal.position(), step_rate * dt));
  moved.set_rotation(
      nlerp(moved.rotation(), goal.rotation(), std::clamp(step_rate * dt, 0.0f, 1.0f)));
}

void ObjectUpDown::onpointerupfn() {}

}  // namespace furrow::game
