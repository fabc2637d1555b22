#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// On a green target cube: the arriving vehicle hides the cube and, in the arrival missions,
// shows the complete panel.
class GreenCubeDetect : public Behaviour {
  FURROW_COMPONENT(GreenCubeDetect)
 public:
  ObjectRef LevelComp;

  static void describe(ClassInfo<GreenCubeDetect>& c);
  void on_trigger(ObjectRef other) override;
};

}  // namespace furrow::game
