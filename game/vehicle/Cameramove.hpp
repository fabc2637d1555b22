#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// Orbits its object about the vertical axis through a target, a fixed angle every frame.
class Cameramove : public Behaviour {
  FURROW_COMPONENT(Cameramove)
 public:
  ObjectRef Target;         // the centre of the orbit
  float rotationangle = 5;  // degrees per frame, whatever the frame's length

  static void describe(ClassInfo<Cameramove>& c);
  void on_frame() override;
};

}  // namespace furrow::game
