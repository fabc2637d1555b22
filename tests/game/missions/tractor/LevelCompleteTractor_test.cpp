/*
 * Checks how a vehicle's contacts with tagged markers add up to a completed mission. Contacts are
 * fed in through the runtime; a marker counts only while the static GasButton::Swap is on, and
 * counting hides it. The tests then read the component's own count c, the static count n, the
 * complete panel and the time scale. The first test relies on Swap being false when it begins.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/game_fixture.hpp"
#include "game/missions/tractor/GasButton.hpp"
#include "game/missions/tractor/LevelCompleteTractor.hpp"

namespace furrow::game {
namespace {

// The working vehicle with the complete panel hidden and the progress objects shown.
class LevelCompleteTractorTest : public TestAssetsFixture {
 protected:
  LevelCompleteTractorTest() {
    vehicle = rt->create_object("Vehicle");
    // The vehicle stays inactive until the four references are set, so its activation at the end
    // finds them filled in.
    vehicle->set_active(false);
    LevelCompleteTractor& made = rt->add_component<LevelCompleteTractor>(*vehicle);
    made.l = rt->create_object("LevelComp");
    made.l->set_active(false);
    made.Comp = rt->create_object("Comp");
    made.Fail = rt->create_object("Fail");
    made.q4 = rt->create_object("q4");
    vehicle->set_active(true);
    counter = made;
  }

  ObjectRef marker(const std::string& tag = "comp") {
    ObjectRef made = rt->create_object("Marker");
    made->set_tag(tag);
    return made;
  }

  // Collects `count` fresh markers in one frame's contacts.
  void collect(int count) {
    for (int i = 0; i < count; ++i) rt->trigger_contact(vehicle, marker());
  }

  bool completed() { return counter->l->active_self(); }

  ObjectRef vehicle;
  Ref<LevelCompleteTractor> counter;
};

TEST_F(LevelCompleteTractorTest, AMarkerIsCollectedOnlyWhileWorking) {
  ObjectRef first = marker();
  rt->trigger_contact(vehicle, first);
  EXPECT_TRUE(first->active_self());
  EXPECT_EQ(counter->c, 0);
  GasButton::Swap = true;
  rt->trigger_contact(vehicle, first);
  EXPECT_FALSE(first->active_self());
  EXPECT_EQ(counter->c, 1);
  EXPECT_EQ(LevelCompleteTractor::n, 1);
}

TEST_F(LevelCompleteTractorTest, OnlyTheExactMarkerTagCounts) {
  GasButton::Swap = true;
  // A capital letter and a trailing space are near misses: a match that ignored case or trimmed
  // the tag would fail here.
  for (const std::string tag : {"Comp", "comp ", "Untagged", "Cul"}) {
    ObjectRef other = marker(tag);
    rt->trigger_contact(vehicle, other);
    EXPECT_TRUE(other->active_self()) << tag;
  }
  EXPECT_EQ(counter->c, 0);
}

TEST_F(LevelCompleteTractorTest, AMarkerCountsOnce) {
  GasButton::Swap = true;
  ObjectRef one = marker();
  rt->trigger_contact(vehicle, one);
  // The first contact has hidden this marker, so a repeated contact with the same object must
  // leave c at 1.
  rt->trigger_contact(vehicle, one);
  EXPECT_EQ(counter->c, 1);
}

TEST_F(LevelCompleteTractorTest, TheSharedCountFollowsThisCountAfterAReset) {
  GasButton::Swap = true;
  collect(3);
  LevelCompleteTractor::n = 0;
  collect(1);
  // c has gone from 3 to 4, and n is set from c instead of being raised by one; from the reset it
  // would otherwise read 1.
  EXPECT_EQ(LevelCompleteTractor::n, 4);
}

TEST_F(LevelCompleteTractorTest, TheFiftyFifthMarkerCompletesTheMission) {
  GasButton::Swap = true;
  // 27 frames of two markers make 54, one short of the 55 that complete the mission.
  for (int i = 0; i < 27; ++i) {
    collect(2);  // two markers in one frame, every frame
    frames(1);
  }
  EXPECT_EQ(counter->c, 54);
  EXPECT_FALSE(completed());
  EXPECT_EQ(rt->time_scale(), 1.0);
  collect(1);
  EXPECT_EQ(LevelCompleteTractor::n, 55);
  EXPECT_TRUE(completed());
  EXPECT_EQ(rt->time_scale(), 0.0);
  EXPECT_FALSE(counter->Comp->active_self());
  EXPECT_FALSE(counter->q4->active_self());
  EXPECT_FALSE(counter->Fail->active_self());
}

TEST_F(LevelCompleteTractorTest, MarkersBeyondTheFiftyFifthAreCountedWithoutCompletingAgain) {
  GasButton::Swap = true;
  collect(55);
  // The panel and the time scale are put back by hand, so a second completion at marker 56 would
  // show in both.
  counter->l->set_active(false);
  rt->set_time_scale(1);
  collect(1);
  EXPECT_EQ(counter->c, 56);
  EXPECT_FALSE(completed());
  EXPECT_EQ(rt->time_scale(), 1.0);
}

}  // namespace
}  // namespace furrow::game
