/*
 * Feeds crop pieces to the Harvest behaviour and checks its count, pictures and completion. A
 * contact with a piece tagged HR raises the static count at once; the tests then run a frame
 * before they read the pictures, the panel or the clock. The count belongs to no single harvester
 * and returns to zero when a new one starts.
 */
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/game_fixture.hpp"
#include "game/missions/tractor/Harvest.hpp"

namespace furrow::game {
namespace {

// The harvester with its five progress pictures, complete panel and marker, all hidden but the
// marker.
class HarvestTest : public TestAssetsFixture {
 protected:
  // Building here gives each test a started harvester, and build() can be called again to replay
  // the mission within one test.
  HarvestTest() { build(); }

  void build() {
    harvest = place<Harvest>("Harvester", [&](Harvest& made) {
      made.pic = make_object("pic", false);
      made.pic2 = make_object("pic2", false);
      made.pic3 = make_object("pic3", false);
      made.pic4 = make_object("pic4", false);
      made.pic5 = make_object("pic5", false);
      made.com = make_object("LevelComplete", false);
      made.cube = make_object("Marker", true);
    });
    vehicle = harvest->object();
    frames(1);
  }

  // A gathered piece is switched off by the contact, so gather() makes a new one for every count.
  ObjectRef crop_piece() {
    ObjectRef piece = rt->create_object("Wheat");
    piece->set_tag("HR");
    return piece;
  }

  void gather(int pieces) {
    for (int i = 0; i < pieces; ++i) rt->trigger_contact(vehicle, crop_piece());
  }

  std::array<bool, 5> pictures() const {
    return {harvest->pic->active_self(), harvest->pic2->active_self(), harvest->pic3->active_self(),
            harvest->pic4->active_self(), harvest->pic5->active_self()};
  }

  ObjectRef vehicle;
  Ref<Harvest> harvest;
};

TEST_F(HarvestTest, ACropPieceIsGatheredCountedAndLogged) {
  ObjectRef piece = crop_piece();
  log().clear();
  rt->trigger_contact(vehicle, piece);
  EXPECT_FALSE(piece->active_self());
  EXPECT_EQ(Harvest::count, 1);
  EXPECT_EQ(harvest->temp, 1.0f);
  EXPECT_TRUE(harvest->fil);
  EXPECT_EQ(log_texts(), (std::vector<std::string>{"Wheat", "temp called/....1", "count.....=1",
                                                   "fiil calledTrue"}));
  // Cleared again to separate the lines of the contact from those of the frames: once fil is true,
  // each frame adds one line, so two frames give two.
  log().clear();
  frames(2);
  EXPECT_EQ(log_texts(),
            (std::vector<std::string>{"fil called in updateTrue", "fil called in updateTrue"}));
}

// "g" hides the marker but counts nothing, and "hr" fails because the tag is case-sensitive.
TEST_F(HarvestTest, OtherTagsDoNotCount) {
  struct Case {
    std::string tag;
    bool marker_shown;
  };
  for (const Case& c : {Case{"g", false}, Case{"hr", true}, Case{"Load3", true}}) {
    harvest->cube->set_active(true);
    ObjectRef volume = rt->create_object("Volume");
    volume->set_tag(c.tag);
    rt->trigger_contact(vehicle, volume);
    EXPECT_EQ(harvest->cube->active_self(), c.marker_shown) << c.tag;
    EXPECT_TRUE(volume->active_self()) << c.tag;
  }
  frames(1);
  EXPECT_EQ(Harvest::count, 0);
  EXPECT_FALSE(harvest->fil);
  EXPECT_TRUE(log_texts().empty());
}

// The first four pictures need more than 20, 35, 55 and 80 pieces, so 20 shows none and 21 shows
// the first. The fifth already appears at exactly 100.
TEST_F(HarvestTest, ProgressPicturesShowPastTheirThresholds) {
  struct Case {
    int count;
    std::array<bool, 5> shown;
  };
  const Case cases[] = {
      {20, {false, false, false, false, false}}, {21, {true, false, false, false, false}},
      {35, {true, false, false, false, false}},  {36, {true, true, false, false, false}},
      {55, {true, true, false, false, false}},   {56, {true, true, true, false, false}},
      {80, {true, true, true, false, false}},    {81, {true, true, true, true, false}},
      {99, {true, true, true, true, false}},     {100, {true, true, true, true, true}},
  };
  int gathered = 0;
  for (const Case& c : cases) {
    // Counts add up within one scene, so only the difference is gathered: going from 56 to 80
    // takes 24 pieces.
    gather(c.count - gathered);
    gathered = c.count;
    frames(1);
    EXPECT_EQ(pictures(), c.shown) << c.count << " pieces";
  }
}

TEST_F(HarvestTest, OneHundredPiecesCompleteTheMission) {
  gather(99);
  frames(1);
  EXPECT_FALSE(harvest->com->active_self());
  EXPECT_EQ(rt->time_scale(), 1.0);
  gather(1);
  frames(1);
  EXPECT_TRUE(harvest->com->active_self());
  EXPECT_EQ(rt->time_scale(), 0.0);
  EXPECT_EQ(harvest->temp, 100.0f);
}

// The count moves from 99 to 101 with no frame at 100. Completion must therefore accept 100 or
// more, since a test for exactly 100 would leave the mission unfinished.
TEST_F(HarvestTest, TwoPiecesInOneFrameFromNinetyNineComplete) {
  gather(99);
  frames(1);
  gather(2);
  frames(1);
  EXPECT_EQ(Harvest::count, 101);
  EXPECT_TRUE(harvest->com->active_self());
  EXPECT_EQ(pictures(), (std::array<bool, 5>{true, true, true, true, true}));
}

TEST_F(HarvestTest, ReplayingTheMissionStartsAgainAtNoPieces) {
  gather(100);
  frames(1);
  rt->destroy(vehicle);
  // Completion stopped the clock, and destroying the harvester does not start it again. With it
  // back at 1, the last check shows that the new harvester has not completed at once.
  rt->set_time_scale(1);
  frames(1);
  EXPECT_EQ(Harvest::count, 100) << "the count outlives its behaviour";
  build();
  EXPECT_EQ(Harvest::count, 0);
  EXPECT_FALSE(harvest->com->active_self());
  EXPECT_EQ(rt->time_scale(), 1.0);
}

TEST_F(HarvestTest, PicturesAreNeverHiddenAgain) {
  gather(25);
  frames(1);
  // Forces the count below the first threshold of 20. The picture stays, so a falling count does
  // not undo progress already shown.
  Harvest::count = 3;
  frames(1);
  EXPECT_TRUE(harvest->pic->active_self());
}

}  // namespace
}  // namespace furrow::game
