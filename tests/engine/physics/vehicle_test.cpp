/*
 * Builds a tractor and its ground in code, feeds it throttle, steering and brake, and checks its
 * motion over simulated frames. Input from scripts, touch controls and keys is added up and
 * limited before it reaches the vehicle, while a target-seeking driver can take over until a
 * script sets input again. Tests read speed from the vehicle, velocity from the body and position
 * from the object. Several let the tractor settle on its wheels first, so the landing does not
 * blur the measurement. A test that needs a fresh world calls relaunch() and then build(), in that
 * order, because the stored object and component pointers must be replaced.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/drive_button.hpp"
#include "engine/physics/driving.hpp"
#include "engine/physics/follow_camera.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/vehicle.hpp"
#include "engine/ui/input.hpp"
#include "support/runtime_fixture.hpp"

namespace furrow::testing {
namespace {

// A tractor with the default vehicle settings (30 km/h forward, 10 km/h reverse) standing at
// the origin facing +Z on a wide flat ground, which can be tilted about X.
class VehicleTest : public RuntimeFixture {
 protected:
  VehicleTest() { build(); }

  // Makes the ground first, then the tractor with the same tilt. The ground box is 1 m thick and
  // its centre is moved half of that along its own tilted down direction, so the top face passes
  // through the origin at any angle.
  void build(float ground_tilt_degrees = 0) {
    ObjectRef ground = rt->create_object("Ground");
    ground->set_rotation(euler_degrees({ground_tilt_degrees, 0, 0}));
    ground->set_position(ground->rotation() * glm::vec3(0, -0.5f, 0));
    // The ground reaches 300 m each way from the centre; 8 s at 30 km/h (8.33 m/s) uses about 67 m
    // of it.
    rt->add_component<BoxCollider>(*ground).set_size({600, 1, 600});

    tractor = rt->create_object("Tractor");
    // Kept off while it is assembled, so that activation finds the body, chassis, vehicle and
    // rotation all in place.
    tractor->set_active(false);
    body = &rt->add_component<Rigidbody>(*tractor);
    body->set_mass(3000);
    auto& chassis = rt->add_component<BoxCollider>(*tractor);
    // With a height of 1.6 the chassis spans y = 0.6 to 2.2, which leaves 0.6 m below it for the
    // wheels to carry.
    chassis.set_center({0, 1.4f, 0});
    chassis.set_size({2, 1.6f, 4});
    vehicle = &rt->add_component<Vehicle>(*tractor);
    tractor->set_rotation(euler_degrees({ground_tilt_degrees, 0, 0}));
    tractor->set_active(true);
  }

  VehicleInput& input() { return rt->system<VehicleInput>(); }
  void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }
  // Heading in degrees, clockwise from +Z seen from above.
  float heading() const {
    glm::vec3 f = tractor->forward();
    // Taking x before z makes +Z read 0 and +X read 90. The result jumps between 180 and -180
    // behind the tractor, so differences need wrapping.
    return glm::degrees(std::atan2(f.x, f.z));
  }
  // Leaves height out, so movement of the suspension does not count as travel.
  float flat_distance(glm::vec3 a, glm::vec3 b) const { return std::hypot(a.x - b.x, a.z - b.z); }

  ObjectRef tractor;
  // Both pointers refer to components of the tractor from the latest build() and are not owned
  // here.
  Rigidbody* body;
  Vehicle* vehicle;
};

TEST_F(VehicleTest, ItSettlesOnItsWheelsAndHoldsStillWithoutThrottle) {
  seconds(2);
  EXPECT_EQ(vehicle->wheels_on_ground(), 4);
  EXPECT_TRUE(vehicle->holding());
  EXPECT_NEAR(tractor->position().y, 0, 0.1);
  glm::vec3 settled = tractor->position();
  input().set(0, 1);  // steering alone does not move it
  seconds(3);
  // Exact equality is intended: a holding vehicle must not creep at all, not even by a rounding
  // error.
  EXPECT_EQ(tractor->position(), settled);
  EXPECT_EQ(body->speed_kmh(), 0);
}

TEST_F(VehicleTest, FullThrottleReachesTopSpeedAlongItsForward) {
  seconds(1);
  input().set(1, 0);
  seconds(1);
  EXPECT_GT(vehicle->speed_kmh(), 5);
  EXPECT_LT(vehicle->speed_kmh(), 28);  // it takes time to get up to speed
  seconds(5);
  EXPECT_NEAR(vehicle->speed_kmh(), 30, 1.5);
  glm::vec3 velocity = body->velocity();
  // The body reports metres per second, so 30 km/h is compared as 30 / 3.6 = 8.33.
  EXPECT_NEAR(velocity.z, 30 / 3.6f, 0.5);
  EXPECT_NEAR(velocity.x, 0, 0.1);
  EXPECT_NEAR(heading(), 0, 1);
}

TEST_F(VehicleTest, ThrottleSharesReverseAndBrakeFollowTheirSettings) {
  struct Case {
    const char* what;
    DriveInput held;
    float kmh;  // along forward, after 8 s
  };
  const Case cases[] = {
      {"half throttle, half the top speed", {0.5f, 0, 0}, 15},
      {"reverse", {-1, 0, 0}, -10},
      {"more than full is full", {3, 0, 0}, 30},
      {"letting go coasts to a stop", {0, 0, 0}, 0},
      {"a negative brake is no brake", {1, 0, -1}, 30},
  };
  // The cases share one world and run in sequence. The 3 s of full braking at the end brings the
  // speed to exactly zero, so the next case starts from a standstill.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    input().set(DriveSource::script, c.held);
    seconds(8);
    EXPECT_NEAR(vehicle->speed_kmh(), c.kmh, 1.5);
    input().set(0, 0, 1);
    seconds(3);
    EXPECT_EQ(vehicle->speed_kmh(), 0);
  }
}

TEST_F(VehicleTest, TheBrakeStopsItAndItStaysStopped) {
  input().set(1, 0);
  seconds(6);
  input().set(0, 0, 1);
  seconds(3);
  EXPECT_EQ(body->speed_kmh(), 0);
  glm::vec3 stopped = tractor->position();
  seconds(2);
  EXPECT_EQ(tractor->position(), stopped);
}

// Wheel nodes under the vehicle (as a model gives them) turn with their wheel: rolling forward
// carries a wheel's top forward at speed over radius, and only the front ones steer.
class WheelNodeTest : public VehicleTest {
 protected:
  // The base constructor has already switched the tractor on. Switching it off and on around the
  // new nodes gives the vehicle a fresh activation with its wheels present.
  WheelNodeTest() {
    tractor->set_active(false);
    ObjectRef model = rt->create_object("Model", tractor);
    // The order matters: the tests index this list and treat 0 and 1 as the steered front wheels.
    for (const char* name : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"})
      wheels.push_back(rt->create_object(name, model));
    tractor->set_active(true);
  }
  glm::quat turn(int w) const { return wheels[static_cast<std::size_t>(w)]->local_rotation(); }
  std::vector<ObjectRef> wheels;
};

TEST_F(WheelNodeTest, EachWheelRollsForwardAtSpeedOverRadius) {
  seconds(1);
  input().set(1, 0);
  seconds(3);
  std::vector<glm::quat> before;
  for (int w = 0; w < 4; ++w) before.push_back(turn(w));
  // The interval is kept short so the wheel turns less than half a turn, beyond which the angle
  // and direction of the difference would be ambiguous. At top speed it is 8.33 / 0.6 * 0.1 = 1.39
  // rad, about 80 degrees.
  frames(6);  // 0.1 s: a little under a quarter turn at top speed
  float expected = vehicle->speed() / 0.6f * 0.1f;  // default wheel radius 0.6 m
  for (int w = 0; w < 4; ++w) {
    SCOPED_TRACE(w);
    // Multiplying by the inverse of the earlier rotation leaves just the turn made during the six
    // frames, whatever angle the wheel started from.
    glm::quat step = turn(w) * glm::inverse(before[static_cast<std::size_t>(w)]);
    EXPECT_GT((step * glm::vec3(0, 1, 0)).z, 0) << "the top goes forward";
    EXPECT_NEAR(glm::angle(step), expected, expected * 0.25f);
  }
}

TEST_F(WheelNodeTest, TheFrontWheelsSteerAndTheRearOnesDoNot) {
  seconds(1);
  input().set(0.3f, 1);
  seconds(1);
  for (int w = 0; w < 4; ++w) {
    SCOPED_TRACE(w);
    glm::vec3 axle = turn(w) * glm::vec3(1, 0, 0);  // the roll leaves the axle where it is
    // Steering right swings the right-hand end of the axle backwards: at 30 degrees its z is -0.5,
    // and asin(0.5) gives 30.
    float sideways = glm::degrees(std::asin(-axle.z));
    if (w < 2) {
      EXPECT_NEAR(sideways, 30, 1) << "full lock to the right";
    } else {
      EXPECT_NEAR(sideways, 0, 0.5f);
    }
  }
  tractor->set_active(false);
  EXPECT_EQ(turn(0), glm::quat(1, 0, 0, 0)) << "off the vehicle, a wheel is back at rest";
}

TEST_F(VehicleTest, SteeringTurnsItWhileItMovesWithoutTipping) {
  input().set(1, 1);
  seconds(1);
  float early = heading();
  EXPECT_GT(early, 0);  // right
  // The y of the up vector is the cosine of the lean, so 0.95 allows about 18 degrees. Taking the
  // minimum over the frames catches a brief tip that a check at the end would miss.
  float lowest_up = 1;
  for (int frame = 0; frame < 8 * 60; ++frame) {
    frames(1);
    lowest_up = std::min(lowest_up, tractor->up().y);
  }
  EXPECT_GT(lowest_up, 0.95f);  // a full-lock turn at top speed leans it a little at most
  EXPECT_EQ(vehicle->wheels_on_ground(), 4);
  input().set(0, 0, 1);
  seconds(3);
  input().set(-1, 1);  // backing up with the same steer turns the other way
  seconds(1);
  float backing = heading();
  seconds(1);
  // The remainder brings the difference into -180 to 180, so going from -179 to 179 counts as -2
  // and not 358. A negative value is a turn to the left.
  EXPECT_LT(std::remainder(heading() - backing, 360.0f), 0);
}

TEST_F(VehicleTest, WithTheBrakeHeldItStandsStillOnAGentleSlope) {
  for (float tilt : {-8.0f, 0.0f, 8.0f}) {
    SCOPED_TRACE(tilt);
    // The constructor has already built a level world; it is dropped so the tilted ground does not
    // overlap it.
    relaunch();
    build(tilt);
    input().set(0, 0, 1);
    seconds(2);
    glm::vec3 parked = tractor->position();
    float lowest = parked.y, highest = parked.y;
    for (int frame = 0; frame < 10 * 60; ++frame) {
      // Tracking both extremes catches bouncing that returns to the parked height and would not
      // show in the final distance.
      frames(1);
      lowest = std::min(lowest, tractor->position().y);
      highest = std::max(highest, tractor->position().y);
    }
    EXPECT_LT(glm::length(tractor->position() - parked), 0.05f);
    EXPECT_LT(highest - lowest, 0.01f);  // no jitter either
  }
}

TEST_F(VehicleTest, SourcesAddUpAndTheKeyboardIsOne) {
  input().set(DriveSource::touch, {0.75f, 0, 0});
  // The touch and script throttles add up to 1.5, which is limited to 1, while the steering of
  // -0.5 passes unchanged.
  input().set(0.75f, -0.5f);
  EXPECT_EQ(input().input(), (DriveInput{1, -0.5f, 0}));
  // Both sources are cleared so that the values checked next can come from the keys alone.
  input().set(DriveSource::touch, {});
  input().set(0, 0);
  rt->system<Input>().press_key("W");
  rt->system<Input>().press_key("Left");
  frames(1);
  EXPECT_EQ(input().input(), (DriveInput{1, -1, 0}));
  seconds(1);
  EXPECT_GT(vehicle->speed_kmh(), 1);
}

TEST_F(VehicleTest, HeldOnScreenControlsDriveAndTheBrakeBacksUpOnceStopped) {
  // Creates one on-screen control on its own object. The last flag lets a brake control switch to
  // reverse once the vehicle has stopped; the runtime owns the returned component.
  auto control = [&](const char* name, DriveInput values, bool reverses = false) {
    auto& button = rt->add_component<DriveButton>(*rt->create_object(name));
    button.set_values(values, reverses);
    return &button;
  };
  DriveButton* gas = control("Gas", {1, 0, 0});
  DriveButton* right = control("Right", {0, 1, 0});
  DriveButton* brake = control("Brake", {0, 0, 1}, true);
  seconds(1);

  gas->Press();
  right->Press();
  // Buttons held together share the touch source by adding their values, so releasing one takes
  // away its own part and keeps the other.
  EXPECT_EQ(input().source(DriveSource::touch), (DriveInput{1, 1, 0}));
  right->Release();
  EXPECT_EQ(input().source(DriveSource::touch), (DriveInput{1, 0, 0}));
  seconds(4);
  EXPECT_GT(vehicle->speed_kmh(), 15);

  gas->Release();
  brake->Press();
  // Half a second is too short to stop from over 15 km/h, so the control must still be braking.
  seconds(0.5);
  EXPECT_EQ(input().source(DriveSource::touch).brake, 1);  // still rolling: it brakes
  seconds(6);
  EXPECT_LT(vehicle->speed_kmh(), -5);  // stopped, then backing up
  brake->owner().set_active(false);     // a control that goes away lets go
  EXPECT_EQ(input().source(DriveSource::touch), DriveInput{});
}

TEST_F(VehicleTest, TheKitCameraFollowsTheActiveVehicleFromBehind) {
  ObjectRef camera = rt->create_object("KitCamera");
  rt->add_component<FollowCamera>(*camera);          // 10 m behind, 5 m up
  tractor->set_rotation(euler_degrees({0, 90, 0}));  // facing +X
  // One frame is enough for the camera to stand exactly at its offset; with the tractor facing +X,
  // behind means 10 m lower in x.
  frames(1);
  EXPECT_NEAR(camera->position().x, tractor->position().x - 10, 0.01);
  EXPECT_NEAR(camera->position().y, tractor->position().y + 5, 0.01);
  EXPECT_GT(camera->forward().x, 0.8f);
  input().set(1, 0);
  seconds(6);
  float gap = tractor->position().x - camera->position().x;
  // The camera may trail its 10 m distance by up to 3 m at speed, but must not fall further back
  // or run into the tractor.
  EXPECT_GT(gap, 9);  // it keeps up with the tractor at speed
  EXPECT_LT(gap, 13);
  tractor->set_active(false);
  glm::vec3 left = camera->position();
  frames(10);
  EXPECT_EQ(camera->position(), left);
}

TEST_F(VehicleTest, ItsWheelsRollThroughTriggerVolumes) {
  ObjectRef volume = rt->create_object("Volume");
  // The volume covers z = 5 to 15 and rises to y = 1, so the tractor starts clear of it and wheels
  // that took it for ground would be lifted visibly.
  volume->set_position({0, 0.5f, 10});
  auto& box = rt->add_component<BoxCollider>(*volume);
  box.set_size({10, 1, 10});
  box.set_trigger(true);
  seconds(1);
  EXPECT_NEAR(tractor->position().y, 0, 0.1);
  input().set(1, 0);
  float highest = 0;
  for (int frame = 0; frame < 3 * 60; ++frame) {
    frames(1);
    highest = std::max(highest, tractor->position().y);
  }
  EXPECT_GT(tractor->position().z, 10);
  EXPECT_LT(highest, 0.1f);  // it never climbed onto the volume
}

TEST_F(VehicleTest, NothingMovesWhenPausedAndASwitchedOffVehicleComesBackAtRest) {
  seconds(1);
  input().set(1, 0);
  // Throttle stays applied during the pause, so standing still is due to the time scale and not to
  // missing input.
  rt->set_time_scale(0);
  glm::vec3 paused = tractor->position();
  seconds(1);
  EXPECT_EQ(tractor->position(), paused);
  rt->set_time_scale(1);
  seconds(3);
  tractor->set_active(false);
  EXPECT_EQ(rt->system<Physics>().active_vehicle(), nullptr);
  EXPECT_EQ(body->speed_kmh(), 0);
  glm::vec3 parked = tractor->position();
  seconds(1);
  EXPECT_EQ(tractor->position(), parked);
  // Input is cleared before reactivation, so any movement afterwards would have to come from speed
  // kept from before the switch-off.
  input().set(0, 0);
  tractor->set_active(true);
  seconds(1);
  EXPECT_LT(flat_distance(tractor->position(), parked), 0.05f);
}

TEST_F(VehicleTest, AVehicleMovedByCodeDrivesOnFromThere) {
  seconds(1);
  // The tractor stays active during the move, so the simulation has to take over the new position
  // and not pull it back.
  tractor->set_position({50, 0, 50});
  seconds(1);
  EXPECT_LT(flat_distance(tractor->position(), {50, 0, 50}), 0.05f);
  input().set(1, 0);
  seconds(2);
  EXPECT_GT(tractor->position().z, 52);
}

class DriveToTest : public VehicleTest {
 protected:
  // The driver gets a reference to an object and not a fixed point, which is why a test can take
  // the target away during a drive.
  ObjectRef marker(glm::vec3 at) {
    ObjectRef made = rt->create_object("Marker");
    made->set_position(at);
    return made;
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
    // Ends after 90 simulated seconds, so a driver that never arrives fails the assertion below
    // and does not hang the test. The absolute speed holds reversing to the same limit.
    for (int frame = 0; frame < 90 * 60 && !input().driver()->arrived(); ++frame) {
      frames(1);
      fastest = std::max(fastest, std::abs(vehicle->speed_kmh()));
    }
    ASSERT_TRUE(input().driver()->arrived());
    EXPECT_LE(fastest, c.max_kmh + 1.5f);
    seconds(2);
    EXPECT_EQ(vehicle->speed_kmh(), 0);
    // Arrival is judged by the stop radius; the extra metre leaves room for the final roll to a
    // standstill.
    EXPECT_LE(flat_distance(target->position(), tractor->position()),
              SeekingDriver::stop_radius + 1);
    glm::vec3 parked = tractor->position();
    seconds(2);
    EXPECT_EQ(tractor->position(), parked);
  }
}

TEST_F(DriveToTest, ADriverWithoutATargetBrakesAndANewDriveEndsIt) {
  ObjectRef target = marker({0, 0, 100});
  input().drive_to(target, 15);
  seconds(6);
  EXPECT_NEAR(vehicle->speed_kmh(), 15, 1.5);
  // At 15 km/h (4.17 m/s) at most 25 m are covered in 6 s, so the target at 100 m is still far
  // ahead and the stop comes from losing it.
  rt->destroy(target);
  seconds(3);
  EXPECT_EQ(vehicle->speed_kmh(), 0);

  input().drive_to(marker({0, 0, 200}), 15);
  seconds(2);
  // A script setting input, even zeros, ends the drive and leaves none of the driver's throttle
  // behind.
  input().set(0, 0);
  EXPECT_FALSE(input().driver());
  EXPECT_EQ(input().input(), DriveInput{});
}

}  // namespace
}  // namespace furrow::testing
