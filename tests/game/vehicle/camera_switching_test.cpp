/*
 * Checks two ways of moving the view. CameraChange shows one of four camera objects per press and
 * keeps the step for the next press in c, so its tests call CamChangeLeft() directly and compare
 * the active flags and c. Cameramove circles a target by a fixed angle per frame, so its test runs
 * frames and compares the position and facing with a worked-out orbit.
 */
#include <array>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "game/vehicle/CameraChange.hpp"
#include "game/vehicle/Cameramove.hpp"
#include "tests/game/vehicle/vehicle_fixture.hpp"

namespace furrow::game {
namespace {

// The shown flags of the left, right, top and main cameras.
using Shown = std::array<bool, 4>;

class CameraChangeTest : public VehicleFixture {
 protected:
  CameraChangeTest() {
    // New objects are active, so all four flags are true until the first press.
    stepper = place<CameraChange>("CameraButtons", [&](CameraChange& c) {
      c.LeftCamera = rt->create_object("Left");
      c.RightCamera = rt->create_object("Right");
      c.TopCamera = rt->create_object("Top");
      c.MainCamera = rt->create_object("Main");
    });
  }

  // Reads through all four references, so the test that destroys a camera checks the remaining
  // flags one by one instead.
  Shown shown() const {
    return {stepper->LeftCamera->active_self(), stepper->RightCamera->active_self(),
            stepper->TopCamera->active_self(), stepper->MainCamera->active_self()};
  }

  // Counts the log lines with "value"; a press writes one, even when it changes no camera.
  static long value_lines() { return times_logged("value"); }

  Ref<CameraChange> stepper;
};

TEST_F(CameraChangeTest, FivePressesShowLeftRightTopMainLeft) {
  const std::array<Shown, 5> after{{
      {true, false, false, false},
      {false, true, false, false},
      {false, false, true, false},
      {false, false, false, true},
      {true, false, false, false},
  }};
  // c already names the following step after a press, and goes from 3 back to 0.
  const std::array<int, 5> next{1, 2, 3, 0, 1};
  for (std::size_t press = 0; press < after.size(); ++press) {
    stepper->CamChangeLeft();
    EXPECT_EQ(shown(), after[press]) << "press " << press + 1;
    EXPECT_EQ(stepper->c, next[press]) << "press " << press + 1;
  }
  EXPECT_EQ(value_lines(), 5);
}

TEST_F(CameraChangeTest, AnyOtherStepOnlyWritesTheLogLine) {
  // The steps are 0 to 3; values on both sides of that range leave the cameras and c as they were.
  for (int c : {-1, 4, 100}) {
    stepper->c = c;
    stepper->CamChangeLeft();
    EXPECT_EQ(shown(), (Shown{true, true, true, true})) << c;
    EXPECT_EQ(stepper->c, c);
  }
  EXPECT_EQ(value_lines(), 3);
}

TEST_F(CameraChangeTest, AMissingCameraEndsThePressAfterTheStepsDone) {
  rt->destroy(stepper->TopCamera);
  // The frame lets the destruction take effect before the press.
  frames(1);
  // guarded() turns the failure inside the press into an error line, so the test can go on and
  // look at what was done.
  rt->guarded(*stepper, "CamChangeLeft", [&] { stepper->CamChangeLeft(); });
  EXPECT_TRUE(stepper->LeftCamera->active_self());
  EXPECT_FALSE(stepper->RightCamera->active_self());
  EXPECT_TRUE(stepper->MainCamera->active_self()) << "after the missing one: untouched";
  // c moves on at the end of a press, so a press that fails half way leaves it unchanged.
  EXPECT_EQ(stepper->c, 0);
  EXPECT_EQ(error_lines().size(), 1u);
}

class CameramoveTest : public VehicleFixture {};

TEST_F(CameramoveTest, OrbitsTheTargetAFixedAnglePerFrame) {
  // The angle is per frame: 18 frames of 5 degrees make 90 whether a frame lasts 1/60 or 1/20 s,
  // as do 9 of 10. 36 frames of 5 make 180, the far side of the target.
  struct Case {
    double frame_seconds;
    int frames;
    float angle;
    glm::vec3 position;
  };
  // From (10, 2, 0) around a target at (5, 0, 0): a quarter turn about +Y goes to (5, 2, -5).
  const Case cases[] = {
      {1.0 / 60, 18, 5, {5, 2, -5}},
      {1.0 / 20, 18, 5, {5, 2, -5}},
      {1.0 / 60, 9, 10, {5, 2, -5}},
      {1.0 / 60, 36, 5, {0, 2, 0}},
  };
  for (const Case& c : cases) {
    relaunch();
    ObjectRef target = rt->create_object("Tractor");
    target->set_position({5, 0, 0});
    Ref<Cameramove> orbit = place<Cameramove>("GarageCamera", [&](Cameramove& m) {
      m.Target = target;
      m.rotationangle = c.angle;
      m.owner().set_position({10, 2, 0});
    });
    for (int i = 0; i < c.frames; ++i) rt->frame(c.frame_seconds);
    const glm::vec3 at = orbit->owner().position();
    EXPECT_NEAR(at.x, c.position.x, 1e-3f) << c.frames << " frames of " << c.angle;
    EXPECT_NEAR(at.y, c.position.y, 1e-3f);
    EXPECT_NEAR(at.z, c.position.z, 1e-3f);
    const float turned = glm::radians(c.frames * c.angle);
    // The camera starts out facing +Z, and a turn of t about +Y takes that to (sin t, 0, cos t);
    // after 90 degrees it faces +X. The facing turns along with the position and is not aimed at
    // the target.
    const glm::vec3 facing = orbit->owner().forward();
    EXPECT_NEAR(facing.x, std::sin(turned), 1e-3f) << "turned with the orbit";
    EXPECT_NEAR(facing.z, std::cos(turned), 1e-3f);
  }
}

}  // namespace
}  // namespace furrow::game
