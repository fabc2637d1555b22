/*
 * Checks how passenger missions end: by counted contacts, by a failure zone, by putting out fires,
 * and by a truck hitting a character. Each test fills in a behaviour on an inactive object,
 * activates it, then feeds it contacts directly through the runtime, so no physics has to move
 * anything. The results are read from the panel, the time scale, the error log and whether objects
 * are still alive.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/animation.hpp"
#include "game/game_fixture.hpp"
#include "game/missions/passenger/LevelComplete.hpp"
#include "game/missions/passenger/LevelFailed.hpp"
#include "game/missions/passenger/colldetection.hpp"
#include "game/missions/passenger/dieanim.hpp"

namespace furrow::game {
namespace {

class OutcomeTest : public TestAssetsFixture {
 protected:
  OutcomeTest() { panel = make_object("Panel", false); }

  // An object carrying T, made inactive so fields are set before its hooks run.
  template <class T>
  T& behaviour(const std::string& name) {
    ObjectRef made = make_object(name, false);
    return rt->add_component<T>(*made);
  }

  ObjectRef tagged(const std::string& tag, bool active = true) {
    ObjectRef made = make_object(tag, active);
    made->set_tag(tag);
    return made;
  }

  ObjectRef panel;
};

class LevelCompleteTest : public OutcomeTest {
 protected:
  // The default of 82 entries makes 81 the last valid index, the one the completing contact needs.
  // The list is filled before activation, and comp carries the tag that counts.
  LevelCompleteTest(int cubes = 82) : complete(behaviour<LevelComplete>("Checkpoints")) {
    for (int k = 0; k < cubes; ++k) complete.Cubes.push_back(make_object("Cube"));
    complete.Levelcomplete = panel;
    complete.owner().set_active(true);
    comp = tagged("Comp");
  }

  void touch(int times, ObjectRef other) {
    for (int k = 0; k < times; ++k) rt->trigger_contact(complete.object(), other);
  }

  // Counts over the whole list, so a test can tell how many entries went as well as which ones.
  int hidden() const {
    int count = 0;
    for (const auto& cube : complete.Cubes) count += cube->active_self() ? 0 : 1;
    return count;
  }

  LevelComplete& complete;
  ObjectRef comp;
};

TEST_F(LevelCompleteTest, EightyOneCountedContactsHideEntriesOneToEightyOneAndShowThePanel) {
  touch(80, comp);
  EXPECT_EQ(hidden(), 80);
  // The raised count is used as the index: contact 1 hides entry 1 and contact 80 hides entry 80.
  // Entry 0 is therefore passed over and still shows at the end.
  EXPECT_FALSE(complete.Cubes[80]->active_self());
  EXPECT_TRUE(complete.Cubes[81]->active_self());
  EXPECT_FALSE(panel->active_self());
  touch(1, comp);
  EXPECT_EQ(complete.c, 81);
  EXPECT_FALSE(complete.Cubes[81]->active_self());
  EXPECT_TRUE(complete.Cubes[0]->active_self());
  EXPECT_TRUE(panel->active_self());
  EXPECT_EQ(rt->time_scale(), 1.0);
}

TEST_F(LevelCompleteTest, OtherTagsAreNotCountedButTestTheCountOnceItIsReached) {
  // Tags are compared with their case, so "comp" is a different tag from "Comp".
  ObjectRef other = tagged("comp");
  touch(100, other);
  EXPECT_EQ(complete.c, 0);
  EXPECT_EQ(hidden(), 0);
  EXPECT_FALSE(panel->active_self());
  touch(81, comp);
  // The panel is hidden by hand to show that a contact which does not count still opens it again
  // while the count stands at 81.
  panel->set_active(false);
  touch(1, other);
  EXPECT_TRUE(panel->active_self());
  EXPECT_EQ(complete.c, 81);
}

class ShortLevelCompleteTest : public LevelCompleteTest {
 protected:
  // With 81 entries the last index is 80, so contacts 81 and 82 both reach past the end. Each
  // raises the count, logs an error and stops before the panel is shown.
  ShortLevelCompleteTest() : LevelCompleteTest(81) {}
};

TEST_F(ShortLevelCompleteTest, WithTooFewTargetsTheLevelNeverCompletes) {
  touch(82, comp);
  EXPECT_EQ(complete.c, 82);
  EXPECT_FALSE(panel->active_self());
  EXPECT_EQ(error_lines().size(), 2u);
}

TEST_F(OutcomeTest, TheFailureZoneShowsItsPanelOnlyForFl) {
  auto& failed = behaviour<LevelFailed>("Hazard");
  failed.Levelfailed = panel;
  failed.owner().set_active(true);
  for (const char* tag : {"Fl", "Player", "Untagged"}) {
    rt->trigger_contact(failed.object(), tagged(tag));
  }
  EXPECT_FALSE(panel->active_self());
  rt->trigger_contact(failed.object(), tagged("fl"));
  EXPECT_TRUE(panel->active_self());
  EXPECT_EQ(rt->time_scale(), 1.0);
}

TEST_F(OutcomeTest, AnyContactPutsOutEveryFireCompletesAndFreezes) {
  for (bool fires : {true, false}) {
    relaunch();
    // The constructor's panel belongs to the run before the relaunch, so each round makes its own.
    panel = make_object("Panel", false);
    std::vector<ObjectRef> burning;
    // The third fire is already inactive and must stay so. The second round has no fires at all
    // and must still complete and freeze.
    if (fires) burning = {tagged("Fire"), tagged("Fire"), tagged("Fire", false)};
    ObjectRef smoke = tagged("fire");
    auto& hose = behaviour<colldetection>("FireZone");
    hose.LevelCompleted = panel;
    hose.owner().set_active(true);
    rt->trigger_contact(hose.object(), make_object("Untagged"));
    for (const auto& fire : burning) EXPECT_FALSE(fire->active_self());
    EXPECT_TRUE(smoke->active_self());
    EXPECT_TRUE(panel->active_self()) << fires;
    EXPECT_EQ(rt->time_scale(), 0.0) << fires;
  }
}

class DieanimTest : public OutcomeTest {
 protected:
  DieanimTest() : victim(behaviour<dieanim>("Worker").object()) {
    rt->add_component<Animation>(*victim).add_clip("Daying_on_belt");
    victim->set_active(true);
  }
  ObjectRef victim;
};

TEST_F(DieanimTest, ATruckHitPlaysTheDyingClipAndRemovesTheCharacterFiveSecondsLater) {
  rt->collision_contact(victim, tagged("Truck"));
  EXPECT_EQ(log().lines().back().text, "yesssssssssssssssssss");
  EXPECT_TRUE(victim->require<Animation>().is_playing("Daying_on_belt"));
  // 4.9 s falls just short of the five second delay, and the next 0.2 s passes it.
  play_seconds(4.9);
  EXPECT_TRUE(victim.alive());
  play_seconds(0.2);
  EXPECT_FALSE(victim.alive());
}

TEST_F(DieanimTest, OnlyATruckCollisionCountsAndTheFirstScheduledRemovalWins) {
  rt->collision_contact(victim, tagged("Player"));
  // A truck that arrives as a trigger contact instead of a collision has no effect.
  rt->trigger_contact(victim, tagged("Truck"));
  EXPECT_FALSE(victim->require<Animation>().is_playing());
  rt->collision_contact(victim, tagged("Truck"));
  play_seconds(2);
  // This hit comes at 2 s and plays the clip again, but the removal from the first hit still falls
  // due at 5 s. The check at 2 + 3.1 = 5.1 s would fail if the second hit had put it off to 7 s.
  rt->collision_contact(victim, tagged("Truck"));
  EXPECT_EQ(victim->require<Animation>().plays().size(), 2u);
  play_seconds(3.1);
  EXPECT_FALSE(victim.alive());
}

TEST_F(OutcomeTest, ACharacterWithoutClipPlayerLogsAndStays) {
  auto& lone = behaviour<dieanim>("Lone");
  lone.owner().set_active(true);
  ObjectRef lone_object = lone.object();
  rt->collision_contact(lone_object, tagged("Truck"));
  // Leaves time for a removal to happen, had one been scheduled before the missing clip player
  // raised the error.
  frames(400);
  EXPECT_TRUE(lone_object.alive());
  EXPECT_EQ(error_lines().size(), 1u);
}

}  // namespace
}  // namespace furrow::game
