#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// Shows the guidance arrow set of the selected mission when the scene is loaded.
class arrows : public Behaviour {
  FURROW_COMPONENT(arrows)
 public:
  ObjectRef randomarrows;   // missions 2, 4, 6, 8 and 10
  ObjectRef level9arrows;   // mission 9
  ObjectRef citytarrows;    // mission 12
  ObjectRef kotanaiarrows;  // mission 14
  ObjectRef cityfarrows;    // mission 15

  static void describe(ClassInfo<arrows>& c);
  void on_create() override;

 private:
  ObjectRef* set_for(int mission);
};

}  // namespace furrow::game
