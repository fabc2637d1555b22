#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// Spins its object about its own Z axis, a fixed angle every frame (windmills, wheels, fans).
class Rotate : public Behaviour {
  FURROW_COMPONENT(Rotate)
 public:
  float speed = 5;  // degrees per frame, whatever the frame's length

  static void describe(ClassInfo<Rotate>& c);
  void on_frame() override;
};

}  // namespace furrow::game
