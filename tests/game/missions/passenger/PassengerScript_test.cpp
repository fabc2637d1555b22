/*
 * Follows a passenger from waiting beside a vehicle to going aboard. A walker is made disabled, a
 * test adjusts its fields or the vehicle, and release enables it and runs the frame in which it
 * finds the vehicle and doors, picks the nearer door and takes its first step. After that each
 * frame moves it towards the door's present place and stops the vehicle's horizontal motion, until
 * it is within two metres and boards. The last test runs the same walk on a route scene with
 * modelled figures.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/rigidbody.hpp"
#include "engine/render/animation.hpp"
#include "engine/render/model.hpp"
#include "game/game_fixture.hpp"
#include "game/missions/passenger/PassengerScript.hpp"

namespace furrow::game {
namespace {

// A vehicle tagged "Player" with a body and its two doors, and walkers standing beside it.
class PassengerScriptTest : public TestAssetsFixture {
 protected:
  PassengerScriptTest() {
    bus = make_object("Bus", false);
    bus->set_tag("Player");
    rt->add_component<Rigidbody>(*bus).set_kinematic(true);  // stays where the test puts it
    bus->set_active(true);
    // Both doors are at height 1, the height the tests give their walkers, so distances are purely
    // horizontal: a walker at x = 4 is 3 m from door2.
    door1 = rt->create_object("Door1", bus);
    door1->set_local_position({-1, 1, 0});
    door2 = rt->create_object("Door2", bus);
    door2->set_local_position({1, 1, 0});
  }

  // A walker waiting (disabled) at `at`, with both walk clips.
  PassengerScript& walker(glm::vec3 at, float speed = 1, gender g = gender::Male) {
    ObjectRef made = rt->create_object("Walker");
    made->set_position(at);
    auto& clips = rt->add_component<Animation>(*made);
    clips.add_clip("walk");
    clips.add_clip("maleWalk");
    auto& walker = rt->add_component<PassengerScript>(*made);
    // Disabled before a frame runs, so its start waits for release and a test can still set bus,
    // busDoor or moveToward.
    walker.set_enabled(false);
    walker.speedMoving = speed;
    walker.Gender = g;
    return walker;
  }

  // The one frame holds both the start and the first step, so a walker may already have moved, or
  // boarded, when this returns.
  void release(PassengerScript& walker) {
    walker.set_enabled(true);
    frames(1);
  }

  glm::vec3 velocity() const { return bus->require<Rigidbody>().velocity(); }

  ObjectRef bus, door1, door2;
};

TEST_F(PassengerScriptTest, TheNearerDoorIsChosenWhenReleasedAndATieGoesToDoorOne) {
  struct Case {
    glm::vec3 at;
    int door;
  };
  // The third walker is equally far from both doors and gets index 1, the object named Door2. The
  // last is half a metre off centre, which is enough for index 0.
  const Case cases[] = {{{-8, 1, 0}, 0}, {{8, 1, 0}, 1}, {{0, 1, 8}, 1}, {{-0.5f, 1, 9}, 0}};
  for (const Case& c : cases) {
    PassengerScript& w = walker(c.at);
    // Starts from the wrong index, so a choice that was never made cannot pass.
    w.moveToward = 1 - c.door;
    release(w);
    EXPECT_EQ(w.moveToward, c.door) << c.at.x << " " << c.at.z;
    EXPECT_EQ(w.busDoor.at(c.door), c.door == 0 ? door1 : door2);
    EXPECT_EQ(w.bus, bus);
  }
}

// The door is measured where the vehicle stands at release, not where it stood at load.
TEST_F(PassengerScriptTest, TheDoorIsMeasuredWhereTheVehicleStandsAtRelease) {
  // At load door1 is nearer, about 20.6 m against 21.2 m. The move and quarter turn below put
  // door2 at z = 23 and door1 at z = 25, about 6.7 m and 7.8 m away, so a choice based on the old
  // place would give 0.
  PassengerScript& w = walker({-6, 1, 20});
  frames(3);
  bus->set_position({0, 0, 24});
  bus->set_rotation(euler_degrees({0, 90, 0}));
  release(w);
  EXPECT_LT(glm::distance(w.owner().position(), door2->position()),
            glm::distance(w.owner().position(), door1->position()));
  EXPECT_EQ(w.moveToward, 1);
}

// The tagged bus and its two doors are still in the scene, so a look-up that ignored the preset
// fields would replace them and fail the checks.
TEST_F(PassengerScriptTest, DoorsAndVehicleSetInTheSceneNeedNoLookUp) {
  ObjectRef other_bus = rt->create_object("OtherBus");
  other_bus->set_active(false);
  rt->add_component<Rigidbody>(*other_bus).set_kinematic(true);
  other_bus->set_active(true);
  ObjectRef a = rt->create_object("FrontDoor", other_bus);
  a->set_position({20, 1, 0});
  ObjectRef b = rt->create_object("BackDoor", other_bus);
  b->set_position({30, 1, 0});
  PassengerScript& w = walker({18, 1, 0});
  w.bus = other_bus;
  w.busDoor = {a, b};
  release(w);
  EXPECT_EQ(w.bus, other_bus);
  EXPECT_EQ(w.busDoor.at(0), a);
  EXPECT_EQ(w.busDoor.at(1), b);
  EXPECT_EQ(w.moveToward, 0);
}

TEST_F(PassengerScriptTest, AWalkerWalksStraightToItsDoorFacingItAndHoldsTheVehicle) {
  PassengerScript& w = walker({11, 1, 0}, 3);
  release(w);
  bus->require<Rigidbody>().set_velocity({4, -2, 5});
  frames(60);
  GameObject& self = w.owner();
  // 61 steps, one in release and 60 here, at 3 m/s cover 3.05 m. The walker is then at x = 7.95,
  // still well outside boarding distance.
  EXPECT_NEAR(self.position().x, 11 - 3.0f * 61 / 60, 1e-3);
  EXPECT_NEAR(self.position().y, 1, 1e-5);
  EXPECT_NEAR(glm::dot(self.forward(), glm::vec3(-1, 0, 0)), 1, 1e-4);
  // Holding the vehicle clears x and z but keeps the vertical speed, so it can still fall or
  // settle.
  EXPECT_EQ(velocity(), glm::vec3(0, -2, 0));
  EXPECT_TRUE(self.require<Animation>().is_playing("maleWalk"));
  EXPECT_EQ(self.require<Animation>().plays().size(), 1u) << "a playing clip is not restarted";
  EXPECT_FALSE(w.inBus);
}

TEST_F(PassengerScriptTest, WithinTwoMetresTheWalkerBoardsAndGoesAboard) {
  PassengerScript& w = walker({4, 1, 0}, 1);
  release(w);
  EXPECT_FALSE(w.inBus) << "3 m from the door";
  // From 3 m away at 1 m/s the walker needs about 60 frames to come within 2 m; the rest is slack.
  frames(70);
  EXPECT_TRUE(w.inBus);
  GameObject& self = w.owner();
  EXPECT_FALSE(self.active_self());
  EXPECT_EQ(self.parent(), bus);
  // Boarding does not move the walker to the door: it is hidden and parented where it stood. The
  // tolerance covers the last step, about 0.017 m.
  EXPECT_NEAR(glm::distance(self.position(), door2->position()), 2, 0.05);
}

// x = 3 is exactly 2 m from door2, so the limit itself counts as near enough. Boarding is decided
// before walking, hence no movement and no clip.
TEST_F(PassengerScriptTest, AWalkerStartingWithinTwoMetresBoardsAtOnceWithoutWalking) {
  PassengerScript& w = walker({3, 1, 0}, 1);
  release(w);
  EXPECT_TRUE(w.inBus);
  EXPECT_EQ(w.owner().position(), glm::vec3(3, 1, 0));
  EXPECT_FALSE(w.owner().require<Animation>().is_playing());
}

// The step length follows scaled time and becomes zero, while the hold on the vehicle does not
// depend on it.
TEST_F(PassengerScriptTest, AtTimeScaleZeroTheWalkerStandsButStillHoldsTheVehicle) {
  PassengerScript& w = walker({10, 1, 0}, 3);
  release(w);
  glm::vec3 start = w.owner().position();
  rt->set_time_scale(0);
  bus->require<Rigidbody>().set_velocity({3, 0, 3});
  frames(30);
  EXPECT_EQ(w.owner().position(), start);
  EXPECT_EQ(velocity(), glm::vec3(0));
}

TEST_F(PassengerScriptTest, TheWalkerFollowsItsDoorWhenTheVehicleMoves) {
  PassengerScript& w = walker({12, 1, 0}, 2);
  release(w);
  bus->set_position({0, 0, 10});
  // The door is now about 14.8 m away, so some 12.8 m remain to be walked at 2 m/s, about 385
  // frames.
  frames(600);
  EXPECT_TRUE(w.inBus);
  EXPECT_NEAR(glm::distance(w.owner().position(), door2->position()), 2, 0.05);
}

TEST_F(PassengerScriptTest, EachGenderPlaysItsWalkClip) {
  const std::pair<gender, const char*> cases[] = {{gender::Female, "walk"},
                                                  {gender::Male, "maleWalk"}};
  for (const auto& [g, clip] : cases) {
    PassengerScript& w = walker({20, 1, 0}, 1, g);
    release(w);
    EXPECT_EQ(w.owner().require<Animation>().playing(), clip);
  }
}

TEST_F(PassengerScriptTest, ADoorFoundNeitherInTheSceneNorByNameEndsTheStart) {
  rt->destroy(door2);
  frames(1);
  PassengerScript& w = walker({20, 1, 0});
  // Preset to the missing door's index. The start ends before it chooses a door, so the value
  // stays and each later frame fails on the same entry.
  w.moveToward = 1;
  release(w);
  frames(10);
  EXPECT_EQ(w.moveToward, 1);
  EXPECT_EQ(w.busDoor.at(0), door1);
  EXPECT_EQ(w.owner().position(), glm::vec3(20, 1, 0));
  // One error from the start, one from the step in release and ten from the frames after it.
  EXPECT_EQ(error_lines().size(), 12u) << "the start and each frame end at the missing door";
}

// Door2 exists in the scene, but a list that already has an entry is not filled up by name, so
// index 1 has nothing behind it and the walker stands still.
TEST_F(PassengerScriptTest, WithFewerThanTwoDoorEntriesTheMissingDoorEndsEachStep) {
  PassengerScript& w = walker({20, 1, 0});
  w.busDoor = {door1};
  w.moveToward = 1;
  release(w);
  EXPECT_EQ(w.owner().position(), glm::vec3(20, 1, 0));
  EXPECT_FALSE(error_lines().empty());
}

TEST_F(PassengerScriptTest, AVehicleWithoutBodyIsNotHeldButBoardingWorks) {
  rt->destroy(bus->require<Rigidbody>());
  frames(1);
  PassengerScript& w = walker({5, 1, 0}, 3);
  release(w);
  // The error about the missing body does not cost the walker its step or its clip. From x = 4.95
  // it has about 2 m left before boarding, some 40 frames at 3 m/s.
  EXPECT_NEAR(w.owner().position().x, 5 - 3.0f / 60, 1e-4);
  EXPECT_TRUE(w.owner().require<Animation>().is_playing("maleWalk"));
  EXPECT_EQ(error_lines().size(), 1u);
  frames(60);
  EXPECT_TRUE(w.inBus);
  EXPECT_EQ(w.owner().parent(), bus);
}

TEST_F(PassengerScriptTest, WithoutAnyVehicleTheWalkerReachesTheDoorsButStaysOutside) {
  bus->set_tag("Untagged");
  // The doors move to a parent of their own first, because destroying the bus would take its
  // children along.
  ObjectRef doors = rt->create_object("Doors");
  rt->set_parent(*door1, doors, true);
  rt->set_parent(*door2, doors, true);
  rt->destroy(bus);
  frames(1);
  PassengerScript& w = walker({4, 1, 0}, 3);
  release(w);
  frames(60);
  // inBus is set on reaching the door even with no vehicle to join, but the walker is neither
  // hidden nor parented and its clip keeps playing.
  EXPECT_TRUE(w.inBus);
  EXPECT_TRUE(w.owner().active_self());
  EXPECT_FALSE(w.owner().parent().alive());
  EXPECT_TRUE(w.owner().require<Animation>().is_playing("maleWalk"));
}

// Route 3's modelled passengers at its third stop: each waits standing, then, once the bus
// reaches the stop, walks to its door with its figure's legs swinging, under the walk clip of
// its gender.
class WalkerOnARoute : public GameFixture {
 protected:
  WalkerOnARoute() { open_scene("3"); }

  // The leg's turn from the figure's standing pose, in degrees.
  static float leg_swing(const Model& figure) {
    // The angle has no sign, so a swing forwards and one backwards both count as positive.
    return glm::degrees(glm::angle(figure.node("LegL")->local_rotation()));
  }
};

TEST_F(WalkerOnARoute, AWalkerPlaysItsWalkClipWhileItWalks) {
  struct Case {
    const char* walker;
    const char* clip;
  };
  const Case cases[] = {{"Passenger_m2", "maleWalk"}, {"Passenger_f2", "walk"}};
  frames(2);
  for (const auto& c : cases) {
    const auto& figure = probe<Model>(c.walker);
    EXPECT_TRUE(probe<Animation>(c.walker).is_playing("idle")) << c.walker;
    EXPECT_LT(leg_swing(figure), 1.0f) << c.walker << " stands while it waits";
  }
  // Stands in for the bus driving up to the stop; this contact is what releases the waiting
  // passengers.
  rt->trigger_contact(object("Bus"), object("Stop3"));
  // Keeps the largest swing of the 60 frames, since a single frame could catch the legs passing
  // through the standing pose.
  float widest[std::size(cases)] = {};
  for (int frame = 0; frame < 60; ++frame) {
    frames(1);
    for (std::size_t i = 0; i < std::size(cases); ++i)
      widest[i] = std::max(widest[i], leg_swing(probe<Model>(cases[i].walker)));
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_TRUE(probe<PassengerScript>(c.walker).enabled()) << c.walker;
    EXPECT_FALSE(probe<PassengerScript>(c.walker).inBus) << c.walker << " still on its way";
    EXPECT_TRUE(probe<Animation>(c.walker).is_playing(c.clip)) << c.walker;
    EXPECT_GT(widest[i], 20.0f) << c.walker << "'s legs swing as it walks";
  }
  EXPECT_TRUE(error_lines().empty());
}

}  // namespace
}  // namespace furrow::game
