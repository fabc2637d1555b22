#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// The work switch: the work button's press and release, and the field entry, exit and stop
// volumes met by the vehicle.
class GasButton : public Behaviour {
  FURROW_COMPONENT(GasButton)
 public:
  static bool Swap;  // the implement is working

  ObjectRef CultivateButton;
  ObjectRef Arrow;  // the guide arrow to the field
  ObjectRef levelComp;
  ObjectRef cube;

  static void describe(ClassInfo<GasButton>& c);
  void on_start() override;
  void on_trigger(ObjectRef other) override;

  void PointerDown();
  void PointerUp();
};

}  // namespace furrow::game
