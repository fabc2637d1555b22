#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// On the field: its entry and exit volumes and the cultivate buttons show and hide the work
// buttons, the lowered or raised implement and the completion volume.
class Field : public Behaviour {
  FURROW_COMPONENT(Field)
 public:
  ObjectRef Cultivate;      // the button that starts working
  ObjectRef hideCultivate;  // shown while working
  ObjectRef Cultivator1;    // implement lowered
  ObjectRef Cultivator2;    // implement raised
  ObjectRef Cube1;          // shown on entering the field
  ObjectRef Cube2;          // shown on leaving it
  ObjectRef levelCompCube;  // the completion volume, active only while working

  static void describe(ClassInfo<Field>& c);
  void on_trigger(ObjectRef other) override;

  void CulivateLand();
  void UnCulivateLand();
};

}  // namespace furrow::game
