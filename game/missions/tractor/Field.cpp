/*
 * Moves the field between idle and working, with the state held in which objects are active, not
 * in a flag. A "Cul" contact offers the start button, CulivateLand lowers the implement and turns
 * on the completion volume, and UnCulivateLand reverses that and offers the start button again.
 */
#include "game/missions/tractor/Field.hpp"

namespace furrow::game {

void Field::describe(ClassInfo<Field>& c) {
  c.field("Cultivate", &Field::Cultivate)
      .field("hideCultivate", &Field::hideCultivate)
      .field("Cultivator1", &Field::Cultivator1)
      .field("Cultivator2", &Field::Cultivator2)
      .field("Cube1", &Field::Cube1)
      .field("Cube2", &Field::Cube2)
      .field("levelCompCube", &Field::levelCompCube)
      .operation("CulivateLand", &Field::CulivateLand)
      .operation("UnCulivateLand", &Field::UnCulivateLand);
}

void Field::on_trigger(ObjectRef other) {
  const std::string& tag = other->tag();
  if (tag == "Cul") {
    Cultivate->set_active(true);
    Cube1->set_active(true);
    Cube2->set_active(false);
  }
  // Leaving ends any work in progress and hides both buttons, where UnCulivateLand leaves
  // Cultivate showing for another go.
  if (tag == "Unc") {
    Cube2->set_active(true);
    Cube1->set_active(false);
    levelCompCube->set_active(false);
    Cultivate->set_active(false);
    hideCultivate->set_active(false);
    Cultivator1->set_active(false);
    Cultivator2->set_active(true);
  }
}

void Field::CulivateLand() {
  levelCompCube->set_active(true);
  hideCultivate->set_active(true);
  Cultivate->set_active(false);
  Cultivator1->set_active(true);
  Cultivator2->set_active(false);
}

void Field::UnCulivateLand() {
  levelCompCube->set_active(false);
  hideCultivate->set_active(false);
  Cultivate->set_active(true);
  Cultivator2->set_active(true);
  Cultivator1->set_active(false);
}

}  // namespace furrow::game
