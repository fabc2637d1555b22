#include "game/missions/tractor/LevelCompleteTractor.hpp"

#include "game/missions/tractor/GasButton.hpp"

namespace furrow::game {

int LevelCompleteTractor::n = 0;

void LevelCompleteTractor::describe(ClassInfo<LevelCompleteTractor>& c) {
  c.field("c", &LevelCompleteTractor::c)
      .field("l", &LevelCompleteTractor::l)
      .field("Comp", &LevelCompleteTractor::Comp)
      .field("Fail", &LevelCompleteTractor::Fail)
      .field("q4", &LevelCompleteTractor::q4)
      .static_value("n", &LevelCompleteTractor::n);
}

// A marker touched while the switch is off stays where it is, to be collected later.
void LevelCompleteTractor::on_trigger(ObjectRef other) {
  if (!GasButton::Swap || other->tag() != "comp") return;
  other->set_active(false);
  ++c;
  n = c;
  if (c == markers_to_complete) complete();
}

void LevelCompleteTractor::complete() {
  runtime().set_time_scale(0);
  Comp->set_active(false);
  q4->set_active(false);
  Fail->set_active(false);
  l->set_active(true);
}

}  // namespace furrow::game
