/*
 * Swaps the plain tractor for an assembled vehicle on contact with an attachment volume. At start
 * at most one volume is left active, chosen by MainMenu::levelNo. A later contact is looked up by
 * tag in attach_rows, whose member pointers say which objects of this component to show and hide;
 * then Tractor and BackCam go off and MainCam comes on. The tag alone picks the vehicle, so the
 * mission number plays no part once the volume is chosen.
 */
#include "game/missions/tractor/TractorAttach.hpp"

#include <array>
#include <string_view>

#include "game/shell/MainMenu.hpp"

namespace furrow::game {

namespace {

// A volume's tag, the assembled vehicle it shows and the loose implement it hides.
struct AttachRow {
  std::string_view tag;
  ObjectRef TractorAttach::*assembled;
  ObjectRef TractorAttach::*loose;
};

constexpr std::array attach_rows = {
    AttachRow{"AC", &TractorAttach::Plough1, &TractorAttach::Plough2},
    AttachRow{"AD", &TractorAttach::Drill1, &TractorAttach::Drill2},
    AttachRow{"AS", &TractorAttach::Sprayer1, &TractorAttach::Sprayer2},
    AttachRow{"AT", &TractorAttach::Tanker1, &TractorAttach::Tanker2},
    AttachRow{"ATR", &TractorAttach::Trolley1, &TractorAttach::Trolley2},
    AttachRow{"LEV8", &TractorAttach::TracTrolley8, &TractorAttach::trolley},
};

// Holds every volume that volume_of_mission can return. Since tags() switches off only what is
// listed here, a new volume left out of the list would not be hidden in the other missions.
constexpr std::array attach_volumes = {
    &TractorAttach::level_1tag, &TractorAttach::level_2tag, &TractorAttach::level_3tag,
    &TractorAttach::level_4tag, &TractorAttach::level_6tag, &TractorAttach::level_8tag,
};

}  // namespace

void TractorAttach::describe(ClassInfo<TractorAttach>& c) {
  c.field("Tractor", &TractorAttach::Tractor)
      .field("BackCam", &TractorAttach::BackCam)
      .field("MainCam", &TractorAttach::MainCam)
      .field("arroartoattached", &TractorAttach::arroartoattached)
      .field("Plough1", &TractorAttach::Plough1)
      .field("Plough2", &TractorAttach::Plough2)
      .field("Drill1", &TractorAttach::Drill1)
      .field("Drill2", &TractorAttach::Drill2)
      .field("Sprayer1", &TractorAttach::Sprayer1)
      .field("Sprayer2", &TractorAttach::Sprayer2)
      .field("Tanker1", &TractorAttach::Tanker1)
      .field("Tanker2", &TractorAttach::Tanker2)
      .field("Trolley1", &TractorAttach::Trolley1)
      .field("Trolley2", &TractorAttach::Trolley2)
      .field("TracTrolley8", &TractorAttach::TracTrolley8)
      .field("trolley", &TractorAttach::trolley)
      .field("level_1tag", &TractorAttach::level_1tag)
      .field("level_2tag", &TractorAttach::level_2tag)
      .field("level_3tag", &TractorAttach::level_3tag)
      .field("level_4tag", &TractorAttach::level_4tag)
      .field("level_6tag", &TractorAttach::level_6tag)
      .field("level_8tag", &TractorAttach::level_8tag)
      .operation("tags", &TractorAttach::tags);
}

void TractorAttach::on_start() {
  tags();
}

void TractorAttach::tags() {
  for (auto volume : attach_volumes) (this->*volume)->set_active(false);
  // A null member pointer tests false, so mission 2, for instance, ends with all six volumes off,
  // while mission 5 gets level_3tag back.
  if (auto volume = volume_of_mission(MainMenu::levelNo)) (this->*volume)->set_active(true);
}

// Missions 9 and 11 share one volume; the even missions and 15 have none.
ObjectRef TractorAttach::*TractorAttach::volume_of_mission(int mission) const {
  // Volume numbers do not follow mission numbers: mission 3 gives level_2tag and mission 13 gives
  // level_8tag.
  switch (mission) {
    case 1:
      return &TractorAttach::level_1tag;
    case 3:
      return &TractorAttach::level_2tag;
    case 5:
      return &TractorAttach::level_3tag;
    case 7:
      return &TractorAttach::level_4tag;
    case 9:
    case 11:
      return &TractorAttach::level_6tag;
    case 13:
      return &TractorAttach::level_8tag;
    default:
      return nullptr;
  }
}

// Every row is tested; a repeated contact repeats the swap and changes nothing more.
void TractorAttach::on_trigger(ObjectRef other) {
  const std::string& tag = other->tag();
  for (const AttachRow& row : attach_rows) {
    // The whole tag must match, so "ATR" selects the trolley row and not the "AT" row as well.
    if (tag != row.tag) continue;
    (this->*row.assembled)->set_active(true);
    (this->*row.loose)->set_active(false);
    swap_to_assembled();
  }
}

// Runs after the matched row's objects are switched; this part of the swap is the same for each
// row.
void TractorAttach::swap_to_assembled() {
  Tractor->set_active(false);
  BackCam->set_active(false);
  MainCam->set_active(true);
  arroartoattached->set_active(true);
}

}  // namespace furrow::game
