/*
 * Holds the throttle, steering and handbrake values, which a press sets and a release returns to
 * zero. Nothing here moves a vehicle: the operations only write the public fields.
 */
#include "game/vehicle/controler.hpp"

namespace furrow::game {

void controler::describe(ClassInfo<controler>& c) {
  c.field("throtle", &controler::throtle)
      .field("steer", &controler::steer)
      .field("handBrake", &controler::handBrake)
      .field("gearVal", &controler::gearVal);
  c.operation("PointerDown", &controler::PointerDown)
      .operation("PointerUp", &controler::PointerUp)
      .operation("SteerPointerDown", &controler::SteerPointerDown)
      .operation("SteerPointerUp", &controler::SteerPointerUp)
      .operation("HandBrakeDown", &controler::HandBrakeDown)
      .operation("HandBrakeUp", &controler::HandBrakeUp);
}

void controler::PointerDown() {
  // Copied at the press, so a gearVal changed while the control is held takes effect at the next
  // press.
  throtle = gearVal;
}

void controler::PointerUp() {
  throtle = 0;
}

void controler::SteerPointerDown(float axis) {
  steer = axis;
}

void controler::SteerPointerUp() {
  steer = 0;
}

void controler::HandBrakeDown(float axis) {
  handBrake = axis;
}

void controler::HandBrakeUp() {
  handBrake = 0;
}

}  // namespace furrow::game
