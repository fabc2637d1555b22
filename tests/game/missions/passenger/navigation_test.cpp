/*
 * Checks three navigation aids through the scene objects they change: the arrow set chosen by
 * mission number, the guide arrow that turns toward a checkpoint, and the radar with its blips.
 * Where a component needs its fields first, its object is made inactive, filled in and then
 * activated, because activation runs the start-up step. The arrow sets are settled by then, while
 * turning and the choice of blip are checked after frames() has run the per-frame step.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/game_fixture.hpp"
#include "game/missions/passenger/ArrowMovement.hpp"
#include "game/missions/passenger/Radar_TUT.hpp"
#include "game/missions/passenger/arrows.hpp"
#include "game/shell/MainMenu.hpp"

namespace furrow::game {
namespace {

class NavigationTest : public TestAssetsFixture {};

TEST_F(NavigationTest, TheSelectedMissionShowsItsArrowSetOnly) {
  struct Case {
    int mission;
    const char* shown;  // nullptr: none
  };
  const Case cases[] = {
      {2, "randomarrows"},  {4, "randomarrows"}, {6, "randomarrows"}, {8, "randomarrows"},
      {10, "randomarrows"}, {9, "level9arrows"}, {12, "citytarrows"}, {14, "kotanaiarrows"},
      {15, "cityfarrows"},  {1, nullptr},        {3, nullptr},        {5, nullptr},
      {7, nullptr},         {11, nullptr},       {13, nullptr},       {0, nullptr}};
  const char* sets[] = {"randomarrows", "level9arrows", "citytarrows", "kotanaiarrows",
                        "cityfarrows"};
  for (const Case& c : cases) {
    // Each round gets a fresh run. The mission number and all five sets must be in place before
    // activation, since the result is read without a frame in between.
    relaunch();
    MainMenu::levelNo = c.mission;
    ObjectRef holder = make_object("Arrows", false);
    auto& guide = rt->add_component<arrows>(*holder);
    for (auto field : {&arrows::randomarrows, &arrows::level9arrows, &arrows::citytarrows,
                       &arrows::kotanaiarrows, &arrows::cityfarrows}) {
      guide.*field = make_object("Set", false);
    }
    holder->set_active(true);
    const ObjectRef* refs[] = {&guide.randomarrows, &guide.level9arrows, &guide.citytarrows,
                               &guide.kotanaiarrows, &guide.cityfarrows};
    for (int k = 0; k < 5; ++k) {
      // A null name makes this false for each set and keeps std::string from being built from a
      // null pointer.
      bool expected = c.shown && std::string(c.shown) == sets[k];
      EXPECT_EQ((*refs[k])->active_self(), expected) << c.mission << " " << sets[k];
    }
  }
}

TEST_F(NavigationTest, AnArrowTurnsLevelTowardItsFirstCheckpointOnly) {
  ObjectRef arrow = make_object("Arrow", false);
  // With the arrow at x = z = 0, a checkpoint's own x and z give the level direction to it, which
  // flat relies on.
  arrow->set_position({0, 5, 0});
  auto& mover = rt->add_component<ArrowMovement>(*arrow);
  ObjectRef first = make_object("First");
  ObjectRef second = make_object("Second");
  second->set_position({0, 5, 50});
  mover.CheckPoints = {first, second};
  arrow->set_active(true);
  // Heights 40 and -20 lie well above and below the arrow's 5, so any tilt would show in
  // forward().y.
  const glm::vec3 places[] = {{10, 5, 0}, {0, 40, -10}, {-3, -20, 3}};
  for (glm::vec3 at : places) {
    first->set_position(at);
    frames(1);
    glm::vec3 flat = glm::normalize(glm::vec3(at.x, 0, at.z));
    EXPECT_NEAR(arrow->forward().y, 0, 1e-5) << at.y;
    EXPECT_NEAR(glm::dot(arrow->forward(), flat), 1, 1e-5) << at.y;
    EXPECT_EQ(arrow->position(), glm::vec3(0, 5, 0));
  }
}

TEST_F(NavigationTest, AnArrowWithoutCheckpointsStaysUnturned) {
  ObjectRef arrow = make_object("Arrow");
  rt->add_component<ArrowMovement>(*arrow);
  frames(2);
  EXPECT_EQ(arrow->rotation(), glm::quat(1, 0, 0, 0));
  // Two frames give two error lines, so the first failure does not stop the component from running
  // again.
  EXPECT_EQ(error_lines().size(), 2u);
}

// A radar at the origin with range 50, its help transform at its centre, and a blip template.
class RadarTest : public NavigationTest {
 protected:
  RadarTest() {
    radar_object = make_object("Radar", false);
    radar = Ref<Radar_TUT>(rt->add_component<Radar_TUT>(*radar_object));
    radar->switchDistance = 50;
    radar->radarPrefeb = make_object("Blip");
    radar->helpTransform = rt->create_object("Help", radar_object);
  }

  // Call this before activating the radar, because the blips are made then from trackedObjects.
  ObjectRef target(glm::vec3 at) {
    ObjectRef made = make_object("Target");
    made->set_position(at);
    radar->trackedObjects.push_back(made);
    return made;
  }

  std::string layer_of(ObjectRef o) const { return rt->layers().name(o->layer()); }

  ObjectRef radar_object;
  Ref<Radar_TUT> radar;
};

TEST_F(RadarTest, EachTargetShowsAsItsBlipInRangeOrAsItsEdgeBlipOnTheRim) {
  target({30, 0, 40});    // exactly 50 away: in range
  target({0, 0, 50.1f});  // just beyond
  // This one is 100 away, so its edge blip belongs at half that distance, (-40, 30, 0).
  target({-80, 60, 0});
  radar_object->set_active(true);
  ASSERT_EQ(radar->radarObjects.size(), 3u);
  ASSERT_EQ(radar->boderObjects.size(), 3u);
  EXPECT_EQ(rt->live_clones(radar->radarPrefeb), 6);
  frames(1);
  EXPECT_EQ(layer_of(radar->radarObjects[0]), "Radar");
  EXPECT_EQ(layer_of(radar->boderObjects[0]), "Invesible");
  for (int i : {1, 2}) {
    EXPECT_EQ(layer_of(radar->radarObjects[i]), "Invesible") << i;
    EXPECT_EQ(layer_of(radar->boderObjects[i]), "Radar") << i;
    glm::vec3 rim = radar->boderObjects[i]->position();
    glm::vec3 blip = radar->radarObjects[i]->position();
    EXPECT_NEAR(glm::length(rim), 50, 1e-3) << i;
    EXPECT_NEAR(glm::dot(glm::normalize(rim), glm::normalize(blip)), 1, 1e-5) << i;
  }
}

TEST_F(RadarTest, BlipsStayWhereTheTargetsStartedWhileTheRadarMovesAway) {
  ObjectRef moving = target({0, 0, 20});
  radar_object->set_active(true);
  // The move comes after activation, so the blip stays at z = 20 and still counts as in range,
  // although the target is now 500 away.
  moving->set_position({0, 0, 500});
  frames(1);
  EXPECT_EQ(radar->radarObjects[0]->position(), glm::vec3(0, 0, 20));
  EXPECT_EQ(layer_of(radar->radarObjects[0]), "Radar");
  // From z = -40 the blip at z = 20 is 60 away, beyond the range of 50, so the edge blip takes
  // over at -40 + 50 = 10.
  radar_object->set_position({0, 0, -40});
  frames(1);
  EXPECT_EQ(layer_of(radar->radarObjects[0]), "Invesible");
  EXPECT_EQ(layer_of(radar->boderObjects[0]), "Radar");
  EXPECT_NEAR(glm::distance(radar->boderObjects[0]->position(), glm::vec3(0, 0, 10)), 0, 1e-3);
}

TEST_F(RadarTest, AMissingTargetEndsTheMakingThereKeepingTheBlipsMadeSoFar) {
  target({5, 0, 0});
  // The empty entry sits between two good ones, to show that the first keeps its pair of blips and
  // the last gets none.
  radar->trackedObjects.push_back(ObjectRef());
  target({6, 0, 0});
  radar_object->set_active(true);
  EXPECT_EQ(radar->radarObjects.size(), 1u);
  EXPECT_EQ(radar->boderObjects.size(), 1u);
  EXPECT_EQ(error_lines().size(), 1u);
}

}  // namespace
}  // namespace furrow::game
