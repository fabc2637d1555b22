#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/rigidbody.hpp"
#include "game/game_fixture.hpp"
#include "game/missions/passenger/BusDoors.hpp"
#include "game/missions/passenger/PassengerScript.hpp"

namespace furrow::game {
namespace {

// Degrees a door stands turned about the vertical from the rotation it was given.
float yaw_degrees(const GameObject& door, glm::quat rest) {
  glm::quat turn = glm::inverse(rest) * door.local_rotation();
  return glm::degrees(2 * std::atan2(turn.y, turn.w));
}

// A bus with two door nodes (the rear one hinged at a turned rest), one waiting walker beside
// it and one loading mark, shown as a stop would show it.
class BusDoorsTest : public TestAssetsFixture {
 protected:
  BusDoorsTest() {
    bus = make_object("Bus", false);
    bus->set_tag("Player");
    rt->add_component<Rigidbody>(*bus).set_kinematic(true);  // stays where the test puts it
    bus->set_active(true);
    front = rt->create_object("DoorFront", bus);
    rear = rt->create_object("DoorRear", bus);
    rear->set_local_rotation(rear_rest);
    rt->create_object("Door1", bus)->set_local_position({-1, 0, 2});
    rt->create_object("Door2", bus)->set_local_position({1, 0, 0});
    walker_object = make_object("Walker");
    walker_object->set_position({-6, 0, 2});
    walker = &rt->add_component<PassengerScript>(*walker_object);
    walker->speedMoving = 2;  // boards 1.5 s after release
    walker->set_enabled(false);
    mark = make_object("Loading", false);
    doors = &rt->add_component<BusDoors>(*bus);
    doors->doors = {front, rear};
    doors->passengers = {walker_object};
    doors->indicators = {mark};
    frames(2);
  }

  float front_yaw() const { return yaw_degrees(*front, glm::quat(1, 0, 0, 0)); }
  float rear_yaw() const { return yaw_degrees(*rear, rear_rest); }

  const glm::quat rear_rest = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  ObjectRef bus, front, rear, walker_object, mark;
  PassengerScript* walker = nullptr;
  BusDoors* doors = nullptr;
};

TEST_F(BusDoorsTest, DoorsOpenWhileAPassengerWalksToTheBusAndShutOnceAboard) {
  EXPECT_FLOAT_EQ(front_yaw(), 0);
  walker->set_enabled(true);
  play_seconds(0.25);
  EXPECT_FALSE(walker->inBus);
  EXPECT_NEAR(front_yaw(), -40, 3);  // half way through its swing
  play_seconds(0.5);
  EXPECT_FALSE(walker->inBus);
  EXPECT_NEAR(front_yaw(), -80, 1e-3);
  EXPECT_NEAR(rear_yaw(), -80, 1e-3);  // swung from its own rest
  play_seconds(2);
  ASSERT_TRUE(walker->inBus);
  EXPECT_NEAR(front_yaw(), 0, 1e-3);
  EXPECT_NEAR(rear_yaw(), 0, 1e-3);
}

// The stop's loading marks hold the doors open until the stop's sequence hides or removes them.
TEST_F(BusDoorsTest, LoadingMarksHoldTheDoorsOpenUntilHiddenOrRemoved) {
  for (bool removed : {false, true}) {
    mark->set_active(true);
    play_seconds(1);
    EXPECT_NEAR(front_yaw(), -80, 1e-3) << removed;
    if (removed) {
      rt->destroy(mark);
    } else {
      mark->set_active(false);
    }
    play_seconds(1);
    EXPECT_NEAR(front_yaw(), 0, 1e-3) << removed;
    EXPECT_FLOAT_EQ(doors->opened, 0) << removed;
  }
  EXPECT_TRUE(error_lines().empty());
}

}  // namespace
}  // namespace furrow::game
