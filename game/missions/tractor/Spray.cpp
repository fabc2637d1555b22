/*
 * Hands trigger contacts and button presses to a WateringFamily, built anew for each call from
 * this behaviour's references and its fixed rules.
 */
#include "game/missions/tractor/Spray.hpp"

namespace furrow::game {

void Spray::describe(ClassInfo<Spray>& c) {
  c.field("foutain", &Spray::foutain)
      .field("CultivateButton", &Spray::CultivateButton)
      .field("Arrow", &Spray::Arrow)
      .field("cube", &Spray::cube);
  c.operation("Watering", &Spray::Watering);
}

// The parts hold pointers to this object's fields, so they are valid only while it lives.
WateringFamily Spray::family() {
  WateringParts parts;
  parts.effect = &foutain;
  parts.button = &CultivateButton;
  parts.arrow = &Arrow;
  parts.marker = &cube;
  return {parts, rules};
}

void Spray::on_trigger(ObjectRef other) {
  family().contact(other->tag());
}

void Spray::Watering() {
  family().press();
}

}  // namespace furrow::game
