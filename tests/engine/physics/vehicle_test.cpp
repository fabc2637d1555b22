#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/vehicle.hpp"
#include "engine/ui/input.hpp"
#include "support/runtime_fixture.hpp"

namespace furrow::testing {
namespace {

// One tractor with a body, at the origin facing +Z, with the default vehicle settings
// (30 km/h forward, 10 km/h reverse).
class VehicleTest : public RuntimeFixture {
 protected:
  VehicleTest() { build(); }

  void build() {
    tractor = rt->create_object("Tractor");
    body = &rt->add_component<Rigidbody>(*tractor);
    vehicle = &rt->add_component<Vehicle>(*tractor);
  }

  VehicleInput& input() { return rt->system<VehicleInput>(); }
  void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }
  // Heading in degrees, clockwise from +Z seen from above.
  float heading() const {
    glm::vec3 f = tractor->forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }

  ObjectRef tractor;
  Rigidbody* body;
  Vehicle* vehicle;
};

TEST_F(VehicleTest, AtRestItStaysExactlyWhereItIs) {
  tractor->set_position({3, 1, -2});
  input().set(0, 1);  // steering alone does not move a car
  seconds(3);
  EXPECT_EQ(tractor->position(), glm::vec3(3, 1, -2));
  EXPECT_FLOAT_EQ(heading(), 0);
  EXPECT_EQ(body->speed_kmh(), 0);
}

TEST_F(VehicleTest, FullThrottleReachesTopSpeedAlongItsForward) {
  tractor->set_rotation(euler_degrees({0, 90, 0}));  // facing +X
  input().set(1, 0);
  seconds(1);
  EXPECT_GT(body->speed_kmh(), 5);
  EXPECT_LT(body->speed_kmh(), 25);  // it takes time to get up to speed
  seconds(4);
  EXPECT_NEAR(body->speed_kmh(), 30, 0.01);
  EXPECT_NEAR(vehicle->speed_kmh(), 30, 0.01);
  glm::vec3 before = tractor->position();
  seconds(1);
  glm::vec3 moved = tractor->position() - before;
  EXPECT_NEAR(moved.x, 30 / 3.6f, 0.05);
  EXPECT_NEAR(moved.z, 0, 1e-4);
  EXPECT_NEAR(body->velocity().x, 30 / 3.6f, 0.01);
}

TEST_F(VehicleTest, TheBrakeStopsItAndItStaysStopped) {
  input().set(1, 0);
  seconds(5);
  input().set(0, 0, 1);
  seconds(1.5);
  EXPECT_EQ(body->speed_kmh(), 0);
  glm::vec3 stopped = tractor->position();
  seconds(2);
  EXPECT_EQ(tractor->position(), stopped);
}

TEST_F(VehicleTest, ThrottleSharesAndReverseFollowTheirTopSpeeds) {
  struct Case {
    const char* what;
    DriveInput held;
    float kmh;  // along forward, after 6 s
  };
  const Case cases[] = {
      {"half throttle, half the top speed", {0.5f, 0, 0}, 15},
      {"reverse", {-1, 0, 0}, -10},
      {"more than full is full", {3, 0, 0}, 30},
      {"letting go coasts to a stop", {0, 0, 0}, 0},
      {"a negative brake is no brake", {1, 0, -1}, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    input().set(DriveSource::script, c.held);
    seconds(6);
    EXPECT_NEAR(vehicle->speed_kmh(), c.kmh, 0.01);
    input().set(0, 0, 1);
    seconds(2);
  }
}

TEST_F(VehicleTest, SteeringTurnsItWhileItMoves) {
  input().set(1, 1);
  seconds(0.5);
  float early = heading();
  EXPECT_GT(early, 0);  // right
  seconds(0.5);
  EXPECT_GT(heading(), early);
  EXPECT_GT(body->angular_velocity().y, 0);
  input().set(-1, 1);  // backing up with the same steer turns the other way
  seconds(3);
  float backing = heading();
  seconds(0.5);
  EXPECT_LT(heading(), backing);
}

TEST_F(VehicleTest, SourcesAddUpAndTheKeyboardIsOne) {
  input().set(DriveSource::touch, {0.75f, 0, 0});
  input().set(0.75f, -0.5f);
  EXPECT_EQ(input().input(), (DriveInput{1, -0.5f, 0}));
  input().set(DriveSource::touch, {});
  input().set(0, 0);
  rt->system<Input>().press_key("W");
  rt->system<Input>().press_key("Left");
  frames(1);
  EXPECT_EQ(input().input(), (DriveInput{1, -1, 0}));
  seconds(1);
  EXPECT_GT(vehicle->speed_kmh(), 1);
}

TEST_F(VehicleTest, NothingMovesWhenPausedOrSwitchedOff) {
  input().set(1, 0);
  rt->set_time_scale(0);
  seconds(1);
  EXPECT_EQ(tractor->position(), glm::vec3(0));
  rt->set_time_scale(1);
  seconds(1);
  tractor->set_active(false);
  glm::vec3 parked = tractor->position();
  EXPECT_EQ(body->speed_kmh(), 0);
  seconds(1);
  EXPECT_EQ(tractor->position(), parked);
  EXPECT_EQ(rt->system<Physics>().active_vehicle(), nullptr);
}

class DriveToTest : public VehicleTest {
 protected:
  ObjectRef marker(glm::vec3 at) {
    ObjectRef made = rt->create_object("Marker");
    made->set_position(at);
    return made;
  }
  float distance_to(ObjectRef target) const {
    glm::vec3 d = target->position() - tractor->position();
    return std::hypot(d.x, d.z);
  }
};

TEST_F(DriveToTest, TheDriverReachesTheTargetAndStops) {
  struct Case {
    const char* what;
    glm::vec3 target;
    float max_kmh;
  };
  const Case cases[] = {
      {"straight ahead", {0, 0, 40}, 15},
      {"ahead, at full speed", {0, 0, 60}, 30},
      {"off to the left", {-30, 0, 25}, 15},
      {"behind", {5, 0, -30}, 15},
      {"close beside, inside the turning circle", {3, 0, 0}, 15},
      {"already there", {0.5f, 0, 0.5f}, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    relaunch();
    build();
    ObjectRef target = marker(c.target);
    input().drive_to(target, c.max_kmh);
    float fastest = 0;
    for (int frame = 0; frame < 60 * 60 && !input().driver()->arrived(); ++frame) {
      frames(1);
      fastest = std::max(fastest, std::abs(vehicle->speed_kmh()));
    }
    ASSERT_TRUE(input().driver()->arrived());
    EXPECT_LE(fastest, c.max_kmh + 0.01f);
    seconds(1);
    EXPECT_EQ(vehicle->speed_kmh(), 0);
    EXPECT_LE(distance_to(target), Driver::stop_radius + 0.5f);
    glm::vec3 parked = tractor->position();
    seconds(2);
    EXPECT_EQ(tractor->position(), parked);
  }
}

TEST_F(DriveToTest, ADriverWithoutATargetBrakesAndANewDriveEndsIt) {
  ObjectRef target = marker({0, 0, 100});
  input().drive_to(target, 15);
  seconds(4);
  EXPECT_NEAR(vehicle->speed_kmh(), 15, 0.5);
  rt->destroy(target);
  seconds(2);
  EXPECT_EQ(vehicle->speed_kmh(), 0);

  input().drive_to(marker({0, 0, 200}), 15);
  seconds(2);
  input().set(0, 0);
  EXPECT_FALSE(input().driver());
  EXPECT_EQ(input().input(), DriveInput{});
}

}  // namespace
}  // namespace furrow::testing
