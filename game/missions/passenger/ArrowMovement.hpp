#pragma once

#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// A guidance arrow that turns, level, toward its checkpoint every frame.
class ArrowMovement : public Behaviour {
  FURROW_COMPONENT(ArrowMovement)
 public:
  std::vector<ObjectRef> CheckPoints;  // only entry 0 is used

  static void describe(ClassInfo<ArrowMovement>& c);
  void on_frame() override;
};

}  // namespace furrow::game
