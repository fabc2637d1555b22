/*
 * Steps a small physics scene frame by frame and checks ray hits, contact reports, activation,
 * child colliders and time scale. The constructor starts the runtime, loads the ground scene and
 * takes the journal, so that later counts cover the test's own steps. Tests then place and launch
 * objects, advance time in frames of 1/60 s, and compare journal lines and body state with what
 * the distances and speeds predict.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/terrain.hpp"
#include "support/runtime_fixture.hpp"

namespace furrow::testing {
namespace {

// A sloping terrain with a crate above it, and (switched off) a trigger gate, a wall and a puck
// that slides along +Z through the gate into the wall.
class PhysicsWorldTest : public RuntimeFixture {
 protected:
  PhysicsWorldTest() {
    rt->start();
    load_now("PhysicsGround");
    take_journal();
  }

  // Rounds to the nearest frame, so 0.5 s is 30 frames and a product just under a whole number
  // loses none.
  void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }

  // Compares whole lines, so a result of 1 means that exact contact was reported once and not
  // repeated on later frames.
  int heard(const std::string& line) {
    const auto& journal = Probe::journal();
    return static_cast<int>(std::count(journal.begin(), journal.end(), line));
  }

  void launch_puck(float speed) {
    object("Puck")->set_position({0, 0, 30});
    object("Puck")->set_active(true);
    object("Puck")->require<Rigidbody>().set_velocity({0, 0, speed});
  }

  Physics& physics() { return rt->system<Physics>(); }
  const Terrain& hills() { return object("Hills")->require<Terrain>(); }
};

TEST_F(PhysicsWorldTest, TheTerrainIsTheGroundThatRaysHitAndBodiesRestOn) {
  // The second component is world z, not height; the trace number packs both, so (0, -5) shows as
  // -500.
  for (glm::vec2 at :
       {glm::vec2(0, 0), glm::vec2(-10, 0), glm::vec2(10, 0), glm::vec2(0, -5), glm::vec2(0, 5)}) {
    SCOPED_TRACE(at.x + 100 * at.y);
    auto hit = physics().raycast({at.x, 50, at.y}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Hills");
    // Ground hits carry no collider, so code that handles a hit must check this before using it.
    EXPECT_FALSE(hit->collider.alive());
    EXPECT_NEAR(hit->point.y, hills().sample_height({at.x, 0, at.y}), 0.01);
    EXPECT_GT(hit->normal.y, 0.5f);
  }
  // The mask clears bit 0 and the same downward ray now misses, so the terrain answers on layer 0.
  EXPECT_FALSE(physics().raycast({0, 50, 0}, {0, -1, 0}, 100, ~1u));

  seconds(8);
  const GameObject& crate = *object("Crate");
  EXPECT_LT(crate.require<Rigidbody>().speed_kmh(), 0.5f);
  EXPECT_NEAR(crate.position().y, hills().sample_height(crate.position()) + 0.5f, 0.2);
}

TEST_F(PhysicsWorldTest, ATriggerPassedThroughGivesOneContactToEachSide) {
  object("Gate")->set_active(true);
  launch_puck(10);
  seconds(2);
  EXPECT_EQ(heard("gate:on_trigger Puck"), 1);
  EXPECT_EQ(heard("puck:on_trigger Gate"), 1);
  EXPECT_EQ(heard("puck:on_collision Gate"), 0);
  // Unhindered, 2 s at speed 10 carries the puck from z = 30 to about 50.
  EXPECT_GT(object("Puck")->position().z, 45);  // a trigger does not stop it
  EXPECT_NEAR(object("Puck")->require<Rigidbody>().velocity().z, 10, 0.01);
}

TEST_F(PhysicsWorldTest, ASolidWallStopsABodyWithOneCollision) {
  object("Wall")->set_active(true);
  launch_puck(10);
  seconds(5);
  EXPECT_EQ(heard("wall:on_collision Puck"), 1);
  EXPECT_EQ(heard("puck:on_collision Wall"), 1);
  EXPECT_LT(object("Puck")->position().z, 60);
  EXPECT_LT(object("Puck")->require<Rigidbody>().velocity().z, 1);
}

TEST_F(PhysicsWorldTest, SwitchingOffMovingAndCloningChangeTheWorldAtOnce) {
  GameObject& gate = *object("Gate");
  gate.set_active(true);
  gate.set_active(false);
  launch_puck(10);
  seconds(2);
  EXPECT_EQ(heard("gate:on_trigger Puck"), 0);  // switched off: not in the world

  gate.set_active(true);
  // The puck is near z = 50 by now, and the next 3 s bring it to about 80.
  gate.set_position({0, 0, 80});  // moved by code into the puck's way
  seconds(3);
  EXPECT_EQ(heard("gate:on_trigger Puck"), 1);

  ObjectRef copy = rt->clone(gate.ref(), {0, 0, 100}, gate.rotation());
  // No frame runs between cloning and this ray, so the query has to see the new collider
  // immediately. The ray starts at z = 90, past the original gate at 80.
  auto hit = physics().raycast({0, 0, 90}, {0, 0, 1}, 50);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, copy);
  rt->destroy(copy);
  hit = physics().raycast({0, 0, 90}, {0, 0, 1}, 50);
  // Another hit or none is fine here; it just must not be the destroyed copy.
  EXPECT_FALSE(hit && hit->object == copy);
}

TEST_F(PhysicsWorldTest, PartsBelowABodyMoveWithItAndTouchAsThemselves) {
  // A bumper sticking out in front of the puck, and a sensor trigger above it.
  GameObject& puck = *object("Puck");
  // The parts get colliders and probes but no Rigidbody of their own, so they move as children of
  // the puck's body.
  auto part = [&](const char* name, glm::vec3 at, bool trigger) {
    ObjectRef made = rt->create_object(name, puck.ref());
    made->set_local_position(at);
    auto& box = rt->add_component<BoxCollider>(*made);
    box.set_trigger(trigger);
    rt->add_component<Probe>(*made).label = name;
    return made;
  };
  part("Bumper", {0, 0, 2}, false);
  part("Sensor", {0, 3, 0}, true);
  object("Wall")->set_active(true);
  ObjectRef beam = rt->create_object("Beam");  // a fixed trigger the sensor passes through
  beam->set_position({0, 3, 45});
  rt->add_component<BoxCollider>(*beam).set_trigger(true);
  rt->add_component<Probe>(*beam).label = "beam";
  launch_puck(10);
  seconds(5);
  EXPECT_EQ(heard("Sensor:on_trigger Beam"), 1);
  EXPECT_EQ(heard("beam:on_trigger Sensor"), 1);
  EXPECT_EQ(heard("wall:on_collision Bumper"), 1);  // the bumper, not the puck, hits the wall
  EXPECT_EQ(heard("Bumper:on_collision Wall"), 1);
  EXPECT_EQ(heard("wall:on_collision Puck"), 0);
  // The wall is around z = 60 and the bumper sits 2 ahead, so the puck's origin must stop short of
  // 57.5.
  EXPECT_LT(puck.position().z, 60 - 2 - 0.5f);  // stopped by its bumper
}

TEST_F(PhysicsWorldTest, NothingStepsAtTimeScaleZero) {
  rt->set_time_scale(0);
  glm::vec3 held = object("Crate")->position();
  seconds(2);
  EXPECT_EQ(object("Crate")->position(), held);
  rt->set_time_scale(1);
  seconds(0.5);
  // Falling now proves the crate was in the air, so its stillness above came from the time scale.
  EXPECT_LT(object("Crate")->position().y, held.y - 0.5f);
}

}  // namespace
}  // namespace furrow::testing
