#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// Moves an object a small step towards a target pose on each press of its control (lowering or
// raising an implement).
class ObjectUpDown : public Behaviour {
  FURROW_COMPONENT(ObjectUpDown)
 public:
  static constexpr float step_rate = 0.5f;  // metres, and blend factor, per second of frame time

  ObjectRef movedObject;   // what moves
  ObjectRef movetotarget;  // the pose it moves towards

  static void describe(ClassInfo<ObjectUpDown>& c);
  void onpointerdownfn();
  void onpointerupfn();
};

}  // namespace furrow::game
