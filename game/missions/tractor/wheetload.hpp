#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// At the loading point: on a "Load3" contact the three grain heaps move from the field onto the
// trailer in three timed steps, and the last one completes the mission.
class wheetload : public Behaviour {
  FURROW_COMPONENT(wheetload)
 public:
  ObjectRef wheetinfield1;  // the three grain heaps in the field
  ObjectRef wheetinfield2;
  ObjectRef wheetinfiled3;
  ObjectRef wheetOntroly;  // the same heaps on the trailer, hidden at first
  ObjectRef wheetintroly2;
  ObjectRef wheetintroly3;
  ObjectRef complete;  // the mission's complete panel

  static void describe(ClassInfo<wheetload>& c);
  void on_trigger(ObjectRef other) override;

  void hhh();

 private:
  Sequence hh();
  Sequence kk();
  Sequence jj();
};

}  // namespace furrow::game
