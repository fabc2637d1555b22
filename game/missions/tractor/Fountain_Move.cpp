/*
 * Runs the watering logic on fields that belong to the component. Each callback of Fountain_Move
 * builds a short-lived WateringFamily from the addresses of its fields, so everything that lasts
 * between frames sits in the component. A press starts the flow, frame() adds to the gauge while
 * it lasts, and leaving the field requests a stop that the next frame() carries out. A full gauge
 * shows the panel and stops game time.
 */
#include "game/missions/tractor/Fountain_Move.hpp"

#include <string>

namespace furrow::game {

namespace {

void set_active(ObjectRef* object, bool active) {
  // Only the field's address is tested: null means the member has no such field, not that the
  // reference is unset.
  if (object) (*object)->set_active(active);
}

std::string bool_text(bool value) {
  return value ? "True" : "False";
}

}  // namespace

void WateringFamily::start() {
  if (!rules_.clears_at_start) return;
  if (parts_.gauge) (*parts_.gauge)->set_fill_amount(0);
  for (ObjectRef* field_object : parts_.field_objects) set_active(field_object, false);
}

void WateringFamily::contact(std::string_view tag) {
  if (tag == "Cul") enter_field();
  if (tag == "Uncul") leave_field();
  if (tag == "g") set_active(parts_.marker, false);
}

void WateringFamily::enter_field() {
  for (ObjectRef* field_object : parts_.field_objects) set_active(field_object, true);
  if (parts_.button) {
    (*parts_.button)->set_active(true);
    runtime().log().info("Arrow");
    set_active(parts_.arrow, false);
  }
  // A member with this rule must supply a gauge, as the pointer is not tested.
  if (rules_.gauge_only_in_field) (*parts_.gauge)->set_enabled(true);
  if (parts_.flowing) runtime().log().info("pani on");
}

void WateringFamily::leave_field() {
  // Only a request: the flow flag stays set until frame() acts on it.
  if (parts_.stop_requested) *parts_.stop_requested = true;
  if (rules_.gauge_only_in_field) (*parts_.gauge)->set_enabled(false);
  if (parts_.button) {
    (*parts_.button)->set_active(false);
    set_active(parts_.effect, false);
    set_active(parts_.arrow, true);
  }
  if (rules_.logs_pani_off) runtime().log().info("pani off");
}

void WateringFamily::frame() {
  if (!parts_.flowing) return;
  // Flow comes before the stop test, so the frame that ends the water still adds one step. A
  // member with a flow flag needs a gauge and a stop flag too.
  if (*parts_.flowing) flow();
  if (*parts_.stop_requested) {
    *parts_.flowing = false;
    if (rules_.logs_stop) runtime().log().info("ddddd" + bool_text(*parts_.flowing));
  }
  if (parts_.complete_panel) complete_when_full();
}

void WateringFamily::flow() {
  if (rules_.flow_marks_q4bol) Fountain_Move::q4bol = true;
  Image& image = parts_.gauge->get();
  // From empty, 1 / 0.0005 makes about 2000 flowing frames to fill the gauge.
  image.set_fill_amount(image.fill_amount() + fill_step);
}

// The image clamps at 1, so the last step of a flow lands on 1 exactly.
void WateringFamily::complete_when_full() {
  if (parts_.gauge->get().fill_amount() != 1.0f) return;
  (*parts_.complete_panel)->set_active(true);
  runtime().set_time_scale(0);
}

void WateringFamily::press() {
  if (parts_.flowing) *parts_.flowing = true;
  // A request left by an earlier exit would otherwise end the new flow after a single frame.
  if (rules_.press_clears_stop) *parts_.stop_requested = false;
  set_active(parts_.effect, true);
  if (rules_.logs_press) runtime().log().info("watering");
}

void Fountain_Move::describe(ClassInfo<Fountain_Move>& c) {
  c.field("foutain", &Fountain_Move::foutain)
      .field("fiiler", &Fountain_Move::fiiler)
      .field("pani", &Fountain_Move::pani)
      .field("panioff", &Fountain_Move::panioff)
      .field("cube1", &Fountain_Move::cube1)
      .field("cube2", &Fountain_Move::cube2)
      .field("cube3", &Fountain_Move::cube3)
      .field("cube4", &Fountain_Move::cube4)
      .field("CultivateButton", &Fountain_Move::CultivateButton)
      .field("Arrow", &Fountain_Move::Arrow)
      .field("cube", &Fountain_Move::cube)
      .field("LC", &Fountain_Move::LC);
  c.static_value("q4bol", &Fountain_Move::q4bol);
  c.operation("Watering", &Fountain_Move::Watering);
}

WateringFamily Fountain_Move::family() {
  WateringParts parts;
  parts.effect = &foutain;
  parts.gauge = &fiiler;
  parts.flowing = &pani;
  parts.stop_requested = &panioff;
  parts.field_objects = {&cube1, &cube2, &cube3, &cube4};
  parts.button = &CultivateButton;
  parts.arrow = &Arrow;
  parts.marker = &cube;
  parts.complete_panel = &LC;
  // The parts are copied but the rules are kept by reference, which holds because rules is a
  // static member.
  return {parts, rules};
}

void Fountain_Move::on_start() {
  family().start();
}

void Fountain_Move::on_trigger(ObjectRef other) {
  family().contact(other->tag());
}

void Fountain_Move::on_frame() {
  family().frame();
}

void Fountain_Move::Watering() {
  family().press();
}

}  // namespace furrow::game
