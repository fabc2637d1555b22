/*
 * Sets the shared flag Swap from two sources, the button's press and release and the tags of
 * touched volumes, with the latest event winning. Touching "Cul" turns it on without a press, and
 * a later PointerUp turns it off even inside the field.
 */
#include "game/missions/tractor/GasButton.hpp"

namespace furrow::game {

bool GasButton::Swap = false;

void GasButton::describe(ClassInfo<GasButton>& c) {
  c.field("CultivateButton", &GasButton::CultivateButton)
      .field("Arrow", &GasButton::Arrow)
      .field("levelComp", &GasButton::levelComp)
      .field("cube", &GasButton::cube)
      .operation("PointerDown", &GasButton::PointerDown)
      .operation("PointerUp", &GasButton::PointerUp)
      .static_value("Swap", &GasButton::Swap);
}

void GasButton::on_start() {
  // Swap is static and outlives the component, so a value from an earlier run is cleared here.
  Swap = false;
}

// Each tag has its own effect; a tag that matches none does nothing.
void GasButton::on_trigger(ObjectRef other) {
  const std::string& tag = other->tag();
  if (tag == "Cul") {
    Arrow->set_active(false);
    Swap = true;
  }
  if (tag == "Uncul") {
    CultivateButton->set_active(false);
    Arrow->set_active(true);
    Swap = false;
  }
  if (tag == "stop") {
    runtime().set_time_scale(0);
    levelComp->set_active(true);
  }
  if (tag == "g") cube->set_active(false);
}

void GasButton::PointerDown() {
  Swap = true;
  runtime().log().info("pointer down");
}

void GasButton::PointerUp() {
  Swap = false;
  runtime().log().info("pointer up");
}

}  // namespace furrow::game
