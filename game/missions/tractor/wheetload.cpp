/*
 * Moves three grain heaps onto the trailer by hiding and showing prepared objects, then ends the
 * mission. A contact starts three independent waits, and the longest one also calls hhh, which
 * opens the panel and stops game time.
 */
#include "game/missions/tractor/wheetload.hpp"

namespace furrow::game {

void wheetload::describe(ClassInfo<wheetload>& c) {
  c.field("wheetinfield1", &wheetload::wheetinfield1)
      .field("wheetinfield2", &wheetload::wheetinfield2)
      .field("wheetinfiled3", &wheetload::wheetinfiled3)
      .field("wheetOntroly", &wheetload::wheetOntroly)
      .field("wheetintroly2", &wheetload::wheetintroly2)
      .field("wheetintroly3", &wheetload::wheetintroly3)
      .field("complete", &wheetload::complete);
  c.operation("hhh", &wheetload::hhh);
}

// Each contact starts its own set of the three steps; they run side by side.
void wheetload::on_trigger(ObjectRef other) {
  if (other->tag() != "Load3") return;
  // The delays all count from the contact, not from one another: the heaps change at 1.5, 2.5 and
  // 4 seconds.
  start_sequence(hh());
  start_sequence(kk());
  start_sequence(jj());
}

Sequence wheetload::hh() {
  co_await seconds(1.5);
  wheetinfield1->set_active(false);
  wheetOntroly->set_active(true);
}

Sequence wheetload::kk() {
  co_await seconds(2.5);
  wheetinfield2->set_active(false);
  wheetintroly2->set_active(true);
}

Sequence wheetload::jj() {
  co_await seconds(4);
  wheetinfiled3->set_active(false);
  wheetintroly3->set_active(true);
  // Comes last because stopping time earlier would hold back any wait still running.
  hhh();
}

void wheetload::hhh() {
  complete->set_active(true);
  runtime().set_time_scale(0);
}

}  // namespace furrow::game
