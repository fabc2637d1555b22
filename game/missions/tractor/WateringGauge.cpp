/*
 * Binds this component's gauge and two flags to the shared watering logic, then forwards contacts,
 * frames and button presses to it.
 */
#include "game/missions/tractor/WateringGauge.hpp"

namespace furrow::game {

void WateringGauge::describe(ClassInfo<WateringGauge>& c) {
  c.field("pani", &WateringGauge::pani)
      .field("panioff", &WateringGauge::panioff)
      .field("fiiler", &WateringGauge::fiiler);
  c.operation("Watering", &WateringGauge::Watering);
}

WateringFamily WateringGauge::family() {
  // Only addresses are handed over, so the state stays in this object between calls.
  WateringParts parts;
  parts.gauge = &fiiler;
  parts.flowing = &pani;
  parts.stop_requested = &panioff;
  return {parts, rules};
}

void WateringGauge::on_trigger(ObjectRef other) {
  family().contact(other->tag());
}

void WateringGauge::on_frame() {
  family().frame();
}

void WateringGauge::Watering() {
  family().press();
}

}  // namespace furrow::game
