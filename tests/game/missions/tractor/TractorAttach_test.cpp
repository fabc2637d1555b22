/*
 * Checks how a tractor swaps itself for a vehicle with an implement when it touches a tagged
 * volume, and which volume a mission switches on. The fixture builds a small scene around
 * TractorAttach for a mission number, and the tests then fire contacts and read back active flags.
 * Two parallel arrays of member pointers let loops walk the behaviour's fields by index, so the
 * expectations depend on the order of those arrays. Loops relaunch before opening another scene,
 * because a swap hides the tractor and changes the cameras.
 */
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "game/game_fixture.hpp"
#include "game/missions/tractor/TractorAttach.hpp"
#include "game/shell/MainMenu.hpp"

namespace furrow::game {
namespace {

using Member = ObjectRef TractorAttach::*;

// The position in this array is the volume index used by the mission table below, so reordering it
// changes what that table means. The list skips from 4 to 6 and from 6 to 8: index 4 is level_6tag
// and index 5 is level_8tag.
constexpr std::array<Member, 6> volumes = {&TractorAttach::level_1tag, &TractorAttach::level_2tag,
                                           &TractorAttach::level_3tag, &TractorAttach::level_4tag,
                                           &TractorAttach::level_6tag, &TractorAttach::level_8tag};

// Entries come in pairs, the assembled vehicle at an even index and its loose implement at the
// next odd one. Index / 2 gives the pair's row, which must match the order of the tags in the swap
// test. A new implement therefore needs both entries, added side by side.
constexpr std::array<Member, 12> implements = {
    &TractorAttach::Plough1,  &TractorAttach::Plough2,      &TractorAttach::Drill1,
    &TractorAttach::Drill2,   &TractorAttach::Sprayer1,     &TractorAttach::Sprayer2,
    &TractorAttach::Tanker1,  &TractorAttach::Tanker2,      &TractorAttach::Trolley1,
    &TractorAttach::Trolley2, &TractorAttach::TracTrolley8, &TractorAttach::trolley};

// The plain tractor carrying the behaviour, its cameras, the arrow, every assembled vehicle
// (hidden) and loose implement (shown), and the six attachment volumes (all shown).
class TractorAttachTest : public TestAssetsFixture {
 protected:
  // The mission number is set and the fields are filled while the tractor is inactive, so that
  // activating it starts the behaviour with its references in place. The six volumes begin active,
  // which means a volume found hidden afterwards was switched off by the behaviour.
  TractorAttach& open_scene(int mission) {
    MainMenu::levelNo = mission;
    ObjectRef tractor = rt->create_object("Tractor");
    tractor->set_active(false);
    TractorAttach& attach = rt->add_component<TractorAttach>(*tractor);
    attach.Tractor = tractor;
    attach.BackCam = make("BackCam", true);
    attach.MainCam = make("MainCam", false);
    attach.arroartoattached = make("Arrow", false);
    for (std::size_t i = 0; i < implements.size(); ++i) {
      bool loose = i % 2 == 1;
      attach.*implements[i] = make("Implement" + std::to_string(i), loose);
    }
    for (std::size_t i = 0; i < volumes.size(); ++i)
      attach.*volumes[i] = make("Volume" + std::to_string(i), true);
    tractor->set_active(true);
    frames(1);
    return attach;
  }

  ObjectRef make(const std::string& name, bool active, const std::string& tag = "Untagged") {
    ObjectRef made = rt->create_object(name);
    made->set_tag(tag);
    made->set_active(active);
    return made;
  }
};

TEST_F(TractorAttachTest, OnlyTheCurrentMissionsVolumeIsActive) {
  struct Case {
    int mission;
    int volume;  // index into `volumes`, -1 for none
  };
  // Missions 9 and 11 share volume index 4, and a mission with -1 must leave all six volumes
  // hidden. Mission 0 and mission 15 cover numbers at the ends of the range.
  const Case cases[] = {{1, 0}, {2, -1},  {3, 1},  {4, -1},  {5, 2},  {6, -1},  {7, 3},   {8, -1},
                        {9, 4}, {10, -1}, {11, 4}, {12, -1}, {13, 5}, {14, -1}, {15, -1}, {0, -1}};
  for (const Case& c : cases) {
    relaunch();
    TractorAttach& attach = open_scene(c.mission);
    for (int i = 0; i < static_cast<int>(volumes.size()); ++i) {
      EXPECT_EQ((attach.*volumes[i])->active_self(), i == c.volume)
          << "mission " << c.mission << ", volume " << i;
    }
  }
}

TEST_F(TractorAttachTest, TagsCanBeRunAgainAfterTheSceneChangedTheVolumes) {
  TractorAttach& attach = open_scene(7);
  // Both flags are set to the opposite of what mission 7 wants, so the second run has to hide one
  // volume and show another.
  attach.level_1tag->set_active(true);
  attach.level_4tag->set_active(false);
  attach.tags();
  EXPECT_FALSE(attach.level_1tag->active_self());
  EXPECT_TRUE(attach.level_4tag->active_self());
}

TEST_F(TractorAttachTest, EachVolumeTagSwapsInItsOwnAssembledVehicle) {
  const std::string tags[] = {"AC", "AD", "AS", "AT", "ATR", "LEV8"};
  for (std::size_t row = 0; row < std::size(tags); ++row) {
    relaunch();
    TractorAttach& attach = open_scene(1);
    ObjectRef tractor = attach.Tractor;
    rt->trigger_contact(tractor, make("Volume", true, tags[row]));
    // Row r owns indexes 2r and 2r + 1. For "AS", row 2, index 4 (Sprayer1) must become shown and
    // index 5 (Sprayer2) hidden, while the other ten keep the state open_scene gave them.
    for (std::size_t i = 0; i < implements.size(); ++i) {
      bool loose = i % 2 == 1;
      bool touched = i / 2 == row;
      bool expected = touched ? !loose : loose;
      EXPECT_EQ((attach.*implements[i])->active_self(), expected) << tags[row] << " " << i;
    }
    EXPECT_FALSE(tractor->active_self()) << tags[row];
    EXPECT_FALSE(attach.BackCam->active_self()) << tags[row];
    EXPECT_TRUE(attach.MainCam->active_self()) << tags[row];
    EXPECT_TRUE(attach.arroartoattached->active_self()) << tags[row];
  }
}

TEST_F(TractorAttachTest, OtherTagsLeaveThePlainTractorDriving) {
  // These are near misses in case, trailing space and length, so the comparison has to be exact
  // and cover the whole tag.
  for (const std::string tag : {"Untagged", "ac", "AC ", "ATRX", "Lev8", "chassiss"}) {
    relaunch();
    TractorAttach& attach = open_scene(1);
    rt->trigger_contact(attach.Tractor, make("Volume", true, tag));
    EXPECT_TRUE(attach.Tractor->active_self()) << tag;
    EXPECT_TRUE(attach.BackCam->active_self()) << tag;
    EXPECT_FALSE(attach.MainCam->active_self()) << tag;
    EXPECT_FALSE(attach.Plough1->active_self()) << tag;
  }
}

TEST_F(TractorAttachTest, ASecondContactRepeatsTheSwapWithNoFurtherChange) {
  TractorAttach& attach = open_scene(1);
  ObjectRef volume = make("Volume", true, "AC");
  rt->trigger_contact(attach.Tractor, volume);
  attach.on_trigger(volume);  // the plain tractor is hidden now; call the hook directly
  EXPECT_TRUE(attach.Plough1->active_self());
  EXPECT_FALSE(attach.Plough2->active_self());
  EXPECT_FALSE(attach.Tractor->active_self());
  EXPECT_TRUE(attach.MainCam->active_self());
  EXPECT_FALSE(attach.Drill1->active_self());
  EXPECT_TRUE(error_lines().empty());
}

TEST_F(TractorAttachTest, AMissingCameraEndsTheSwapAfterTheStepsDone) {
  TractorAttach& attach = open_scene(1);
  rt->destroy(attach.MainCam);
  frames(1);
  rt->trigger_contact(attach.Tractor, make("Volume", true, "AC"));
  // The results fix the order of the swap: vehicle shown, tractor and BackCam hidden, then
  // MainCam, then the arrow. The failure at MainCam leaves the earlier steps in place and the
  // arrow still hidden, with one error logged.
  EXPECT_TRUE(attach.Plough1->active_self());
  EXPECT_FALSE(attach.Tractor->active_self());
  EXPECT_FALSE(attach.BackCam->active_self());
  EXPECT_FALSE(attach.arroartoattached->active_self());
  EXPECT_EQ(error_lines().size(), 1u);
}

}  // namespace
}  // namespace furrow::game
