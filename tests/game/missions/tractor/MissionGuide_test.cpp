/*
 * Checks the guidance that leads the player through a mission's steps: which step is current, what
 * the label says, and where the beacon and arrow point. The fixture fills parallel tables of
 * steps, targets and done-objects, and the tests show or hide done-objects, run a frame and read
 * the result. Further tests cover group targets, where one child is chosen, the reworded button
 * caption, a guide whose mission is not selected, and tables that do not match in length.
 */
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "engine/store/profile_store.hpp"
#include "engine/ui/canvas.hpp"
#include "game/channel/LocalizationText.hpp"
#include "game/game_fixture.hpp"
#include "game/missions/tractor/MissionGuide.hpp"
#include "game/shell/LocalizationManager.hpp"
#include "game/shell/MainMenu.hpp"

namespace furrow::game {
namespace {

// Mission 2's three field steps, in English, with a vehicle at the origin facing +Z and three
// targets; each step's done-object starts hidden. Its start button, worded "Cultivate" by its own
// key, is worded "Sow" by the guide.
class MissionGuideTest : public GameFixture {
 protected:
  // The guide always belongs to mission 2; passing another number selects a mission that is not
  // its own. The language is stored before the guide wakes, because the tests compare English
  // texts.
  Ref<MissionGuide> open(int selected = 2) {
    rt->store().write_text("lang", "en");
    MainMenu::levelNo = selected;
    ObjectRef holder = rt->create_object("Guide");
    // Kept inactive while the tables and references are filled, so the guide does not start on
    // half-built tables.
    holder->set_active(false);
    MissionGuide& guide = rt->add_component<MissionGuide>(*holder);
    guide.mission = 2;
    guide.steps = {"guide_enter_field", "guide_press_cultivate", "guide_work_markers"};
    const std::array<glm::vec3, 3> places = {glm::vec3(0, 0, 10), glm::vec3(10, 0, 0),
                                             glm::vec3(0, 0, -10)};
    // The three tables are read by the same index, so each pass adds one target and one
    // done-object for step k.
    for (std::size_t k = 0; k < 3; ++k) {
      guide.targets.push_back(rt->create_object("Target" + std::to_string(k)));
      guide.targets.back()->set_position(places[k]);
      guide.doneWhen.push_back(rt->create_object("Done" + std::to_string(k)));
      guide.doneWhen.back()->set_active(false);
    }
    guide.vehicles = {rt->create_object("Vehicle")};
    ObjectRef text = rt->create_object("GuideText");
    guide.label = Ref<Label>(rt->add_component<Label>(*text));
    ObjectRef button = rt->create_object("StartButton");
    rt->add_component<Label>(*button);
    rt->add_component<LocalizationText>(*button).key = "btn_cultivate";
    guide.captions = {Ref<LocalizationText>(button->require<LocalizationText>())};
    guide.captionKeys = {"btn_sow"};
    // The loop takes pointers so that it assigns the guide's own fields; the marks start hidden,
    // so one that shows was shown by the guide.
    for (ObjectRef* mark : {&guide.beacon, &guide.arrow, &guide.mapPlayer, &guide.mapTarget}) {
      *mark = rt->create_object("Mark");
      (*mark)->set_active(false);
    }
    holder->set_active(true);
    return Ref<MissionGuide>(guide);
  }
};

TEST_F(MissionGuideTest, TheStepAfterTheLastDoneOneShows) {
  struct Case {
    std::string done;  // '1' where the step's done-object shows
    std::size_t step;
    std::string text;
  };
  const Case cases[] = {
      {"000", 0, "Drive onto the field"},
      {"100", 1, "Press Cultivate to lower the cultivator"},
      {"110", 2, "Drive over the flags: the work is on; if it stops, hold Work"},
      {"010", 2, "Drive over the flags: the work is on; if it stops, hold Work"},  // a later step
                                                                                   // counts alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.done);
    relaunch();
    Ref<MissionGuide> guide = open();
    // Character k of the pattern drives the done-object of step k.
    for (std::size_t k = 0; k < 3; ++k) guide->doneWhen[k]->set_active(c.done[k] == '1');
    frames(1);
    // The current step follows the highest done one, not the first undone one: in "010" step 1 is
    // done, so step 2 shows although step 0 is not done.
    EXPECT_EQ(guide->current_step(), c.step);
    EXPECT_EQ(guide->label->text(), c.text);
    EXPECT_TRUE(guide->label->owner().active_self());
    const glm::vec3 beacon = guide->beacon->position();
    const glm::vec3 target = guide->targets[c.step]->position();
    EXPECT_NEAR(glm::distance(beacon, target + glm::vec3(0, guide->beaconHeight, 0)), 0, 1e-4);
    // The vehicle stands at the origin, so the target's normalized position is also the direction
    // to it.
    EXPECT_NEAR(glm::distance(guide->arrow->forward(), glm::normalize(target)), 0, 1e-4)
        << "the arrow points from the vehicle at the target";
  }
}

TEST_F(MissionGuideTest, AStepUndoneShowsAgainAndAllDoneHidesTheGuidance) {
  Ref<MissionGuide> guide = open();
  guide->doneWhen[0]->set_active(true);
  frames(1);
  EXPECT_EQ(guide->current_step(), 1u);
  guide->doneWhen[0]->set_active(false);  // left the field: drive onto it again
  frames(1);
  EXPECT_EQ(guide->label->text(), "Drive onto the field");
  // The last step alone is enough: no step follows it, so the guidance hides even though steps 0
  // and 1 are not done.
  guide->doneWhen[2]->set_active(true);
  frames(1);
  EXPECT_FALSE(guide->label->owner().active_self());
  for (ObjectRef mark : {guide->beacon, guide->arrow, guide->mapPlayer, guide->mapTarget}) {
    EXPECT_FALSE(mark->active_self());
  }
}

TEST_F(MissionGuideTest, AGroupTargetMeansItsNearestActiveChild) {
  Ref<MissionGuide> guide = open();
  ObjectRef group = guide->targets[0];
  ObjectRef near = rt->create_object("Near");
  ObjectRef nearer = rt->create_object("Nearer");
  for (ObjectRef child : {near, nearer}) child->set_parent(group);
  // Both children lie ahead of the vehicle at the origin, so distance alone decides: 3 before 6.
  // The group itself stands at z 10, so neither result can be mistaken for the group's own
  // position.
  near->set_position({0, 0, 6});
  nearer->set_position({0, 0, 3});
  guide->groupTargets = {group};
  frames(1);
  // Only z is compared, since the beacon is raised above its target by beaconHeight.
  EXPECT_NEAR(guide->beacon->position().z, 3, 1e-4);
  nearer->set_active(false);  // collected
  frames(1);
  EXPECT_NEAR(guide->beacon->position().z, 6, 1e-4);
}

// The vehicle faces +Z: a child ahead is taken before a nearer one behind, and the beacon keeps
// to its child while the vehicle moves, until the child goes.
TEST_F(MissionGuideTest, AGroupTargetPrefersWhatLiesAheadAndKeepsItsChild) {
  Ref<MissionGuide> guide = open();
  ObjectRef group = guide->targets[0];
  ObjectRef ahead = rt->create_object("Ahead");
  ObjectRef behind = rt->create_object("Behind");
  for (ObjectRef child : {ahead, behind}) child->set_parent(group);
  ahead->set_position({0, 0, 5});
  behind->set_position({0, 0, -4});
  guide->groupTargets = {group};
  frames(1);
  // The child behind is 4 away and the one ahead 5, so a choice by distance alone would give -4.
  EXPECT_NEAR(guide->beacon->position().z, 5, 1e-4);
  // From z -3 the child at -4 is 1 away and the one at 5 is 8 away, yet the beacon must not jump.
  guide->vehicles[0]->set_position({0, 0, -3});  // now right by the one behind
  frames(1);
  EXPECT_NEAR(guide->beacon->position().z, 5, 1e-4);
  // Once the kept child is gone a new one is chosen, and one that lies behind will do when nothing
  // is ahead.
  ahead->set_active(false);
  frames(1);
  EXPECT_NEAR(guide->beacon->position().z, -4, 1e-4);
}

// The guide holds the LocalizationText, not the label, so the label is looked up on the object
// they share.
Label& caption(MissionGuide& guide) {
  return guide.captions[0]->owner().require<Label>();
}

TEST_F(MissionGuideTest, ACaptionTakesTheMissionsKeyAndFollowsTheLanguage) {
  Ref<MissionGuide> guide = open();
  frames(1);
  EXPECT_EQ(caption(*guide).text(), "Sow");
  // The switch comes after the guide has reworded the button, so the caption follows only if the
  // guide replaced the key and not just the shown text.
  LocalizationManager::GetInstance().setLang(LocalizationManager::chinese);
  frames(1);
  EXPECT_EQ(caption(*guide).text(), "播种");
}

TEST_F(MissionGuideTest, AnotherMissionsGuideLeavesEverythingAlone) {
  Ref<MissionGuide> guide = open(4);
  frames(1);
  EXPECT_EQ(guide->label->text(), "");
  // The button keeps the wording of its own key, because a guide for an unselected mission does
  // not hand out its caption keys.
  EXPECT_EQ(caption(*guide).text(), "Cultivate");
  EXPECT_FALSE(guide->beacon->active_self());
}

TEST_F(MissionGuideTest, TablesOfDifferentLengthsAreReported) {
  Ref<MissionGuide> guide = open();
  // Steps and targets still have three entries and doneWhen now has two; the report must name all
  // three lengths.
  guide->doneWhen.pop_back();
  frames(1);
  ASSERT_FALSE(error_lines().empty());
  EXPECT_NE(error_lines().back().find("3 steps but 3 targets and 2 doneWhen entries"),
            std::string::npos)
      << error_lines().back();
}

}  // namespace
}  // namespace furrow::game
