#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// The state of the on-screen driving controls; their pointer events call the operations.
class controler : public Behaviour {
  FURROW_COMPONENT(controler)
 public:
  float throtle = 0;    // the gear value while the throttle control is held, else 0
  float steer = 0;      // the steering axis while a steering control is held, else 0
  float handBrake = 0;  // the handbrake value while its control is held, else 0
  float gearVal = 0;    // what a throttle press copies into throtle

  static void describe(ClassInfo<controler>& c);

  void PointerDown();
  void PointerUp();
  void SteerPointerDown(float axis);
  void SteerPointerUp();
  void HandBrakeDown(float axis);
  void HandBrakeUp();
};

}  // namespace furrow::game
