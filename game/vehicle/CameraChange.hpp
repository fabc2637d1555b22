#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// Steps through the left, right, top and main cameras, one on each press of its button.
class CameraChange : public Behaviour {
  FURROW_COMPONENT(CameraChange)
 public:
  ObjectRef MainCamera, LeftCamera, RightCamera, TopCamera;
  int c = 0;  // the camera the next press shows: 0 left, 1 right, 2 top, 3 main

  static void describe(ClassInfo<CameraChange>& c);
  void CamChangeLeft();
};

}  // namespace furrow::game
