#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// On the working vehicle: collects the field's "comp" markers while the work switch is on and
// completes the mission at the 55th.
class LevelCompleteTractor : public Behaviour {
  FURROW_COMPONENT(LevelCompleteTractor)
 public:
  static constexpr int markers_to_complete = 55;

  static int n;  // markers collected in the current run; the mission controller writes 0 to it

  int c = 0;    // markers collected by this behaviour
  ObjectRef l;  // the complete panel
  ObjectRef Comp;
  ObjectRef Fail;
  ObjectRef q4;  // the last progress mark

  static void describe(ClassInfo<LevelCompleteTractor>& c);
  void on_trigger(ObjectRef other) override;

 private:
  void complete();
};

}  // namespace furrow::game
