/*
 * Places a chase camera behind a vehicle and checks where it stands, where it looks and how wide
 * its view is at different speeds. A test sets the body's velocity and runs frames; physics steps
 * smooth that velocity, and the camera then takes its place from the vehicle's facing, its speed
 * and any wall in between. Forward speed splits the behaviour into moving, creeping and exact
 * rest, each with its own rule for position. The bodies are kinematic, so the vehicle stays put
 * and expected positions can be written as plain offsets from it.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "game/vehicle/CarCamera.hpp"
#include "tests/game/vehicle/vehicle_fixture.hpp"

namespace furrow::game {
namespace {

void expect_near(glm::vec3 got, glm::vec3 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

// A vehicle with a body at the origin facing +Z and a chase camera on it.
class CarCameraTest : public VehicleFixture {
 protected:
  CarCameraTest() { open(); }

  // The camera's blocking layers are the complement of this mask, so the default of ignoring every
  // layer leaves nothing that can block it.
  void open(std::uint32_t ignore = all_layers) {
    relaunch();
    vehicle = rt->create_object("Vehicle");
    body(vehicle);
    camera = place<CarCamera>("ChaseCamera", [&](CarCamera& chase) {
      rt->add_component<Camera>(chase.owner());
      chase.target = vehicle;
      chase.ignoreLayers.bits = ignore;
    });
  }

  // A kinematic body: it keeps the velocity a test gives it and stays where it is put.
  Rigidbody& body(ObjectRef holder) {
    // The body is set up while its holder is inactive, then the holder gets back whatever state it
    // had.
    const bool active = holder->active_self();
    holder->set_active(false);
    Rigidbody& made = rt->add_component<Rigidbody>(*holder);
    made.set_kinematic(true);
    made.set_use_gravity(false);
    holder->set_active(active);
    return made;
  }

  // The default 30 frames give the smoothed values time to settle; tests of an immediate reaction
  // pass 1.
  void drive(glm::vec3 velocity, int count = 30) {
    vehicle->require<Rigidbody>().set_velocity(velocity);
    frames(count);
  }

  void wall(glm::vec3 position, glm::vec3 size, bool trigger = false) {
    ObjectRef made = rt->create_object("Wall");
    made->set_position(position);
    BoxCollider& box = rt->add_component<BoxCollider>(*made);
    box.set_size(size);
    box.set_trigger(trigger);
  }

  float fov() const { return camera->owner().require<Camera>().field_of_view(); }
  glm::vec3 where() const { return camera->owner().position(); }

  ObjectRef vehicle;
  Ref<CarCamera> camera;
};

TEST_F(CarCameraTest, ViewAndDistanceFollowTheSpeedInWorldUnitsPerSecond) {
  struct Case {
    float speed;  // m/s
    float fov;
    float distance;
  };
  // 15 km/h, a bus's pace, is 4.17 m/s: barely off the rest view.
  const Case cases[] = {{0, 55, 7.5f},
                        {15 / 3.6f, 56.0119f, 7.4405f},
                        {35, 63.5f, 7.0f},
                        {70, 72, 6.5f},
                        {140, 72, 6.5f}};
  for (const Case& c : cases) {
    const float s = CarCamera::speed_factor(c.speed);
    EXPECT_NEAR(CarCamera::field_of_view(s), c.fov, 1e-4f) << c.speed;
    EXPECT_NEAR(CarCamera::distance(s), c.distance, 1e-4f) << c.speed;
  }
  for (const Case& c : cases) {
    // A vehicle at rest gives the camera no new place, so the distance for speed 0 can be checked
    // only through the functions above.
    if (c.speed == 0) continue;
    open();
    drive({0, 0, c.speed});
    const std::string what = std::to_string(c.speed) + " m/s";
    EXPECT_NEAR(fov(), c.fov, 0.01f) << what;
    expect_near(where(), {0, 1, -c.distance}, what);
    expect_near(camera->owner().forward(), {0, 0, 1}, what + ": looks at the vehicle");
  }
}

TEST_F(CarCameraTest, StandsBehindTheVehicleInBothDirections) {
  drive({0, 0, 35.0f});
  expect_near(where(), {0, 1, -7}, "forwards");
  open();
  drive({0, 0, -35.0f});
  expect_near(where(), {0, 1, -7}, "backwards: still on the rear side");
  open();
  // A yaw of 90 degrees turns forward from +Z to +X, which puts the rear side at -X.
  vehicle->set_rotation(euler_degrees({0, 90, 0}));
  drive({35.0f, 0, 0});
  expect_near(where(), {-7, 1, 0}, "turned to +X");
}

TEST_F(CarCameraTest, AtExactRestTheBodyStopsAndTheCameraKeepsItsPlaceAtLookAtHeight) {
  drive({0, 0, 35.0f});
  // Raising the vehicle to y 2 puts the look-at height at 3, one unit above it, while the kept x
  // and z stay as they were.
  vehicle->set_position({0, 2, 0});
  drive({5, 0, 0}, 1);  // sideways only: the forward speed is exactly 0
  EXPECT_EQ(vehicle->require<Rigidbody>().velocity(), glm::vec3(0));
  expect_near(where(), {0, 3, -7}, "kept, raised to the look-at height");
  // The velocity is given again to show that the stop is applied on later frames too, not just on
  // the first one at rest.
  vehicle->require<Rigidbody>().set_velocity({5, 0, 0});
  frames(1);
  EXPECT_EQ(vehicle->require<Rigidbody>().velocity(), glm::vec3(0)) << "every frame";
  frames(1);
  EXPECT_NEAR(fov(), 55, 0.01f) << "at rest";
}

TEST_F(CarCameraTest, BeforeTheFirstMoveTheCameraKeepsItsScenePlaceAtLookAtHeight) {
  relaunch();
  vehicle = rt->create_object("Vehicle");
  body(vehicle);
  camera = place<CarCamera>("ChaseCamera", [&](CarCamera& chase) {
    rt->add_component<Camera>(chase.owner());
    // Away from the origin on each axis, so the result shows that x and z are kept while y drops
    // from 5 to 1.
    chase.owner().set_position({2, 5, -9});
    chase.target = vehicle;
  });
  frames(3);
  expect_near(where(), {2, 1, -9}, "at rest from the start");
  EXPECT_NEAR(fov(), 55, 0.01f);
}

TEST_F(CarCameraTest, CreepingLeavesTheCameraWhereItWasAndOnlyTurnsIt) {
  drive({0, 0, 35.0f});
  vehicle->set_position({3, 2, 0});
  // Small but not zero: the body is not stopped and the camera stays at y 1, although the look-at
  // height is now 3.
  drive({0, 0, 0.05f}, 1);
  expect_near(where(), {0, 1, -7}, "no move, no height correction");
  EXPECT_NEAR(vehicle->require<Rigidbody>().velocity().z, 0.05f, 1e-6f) << "the body keeps going";
  const glm::vec3 towards = glm::normalize(glm::vec3(3, 3, 0) - glm::vec3(0, 1, -7));
  expect_near(camera->owner().forward(), towards, "turned towards the vehicle");
}

TEST_F(CarCameraTest, AWallStopsTheCameraOnlyOnTheLayersThatBlockIt) {
  struct Case {
    std::string what;
    std::uint32_t ignore;
    bool trigger;
    glm::vec3 want;
  };
  // The wall is on layer 0. Ignoring ~1u leaves just that layer to block, while ignoring ~2u
  // leaves just layer 1, so the wall is passed through. A blocked camera stops at the near face, z
  // = -4 + 0.5 = -3.5.
  const Case cases[] = {
      {"default mask: nothing blocks", all_layers, false, {0, 1, -7}},
      {"the wall's layer blocks", ~1u, false, {0, 1, -3.5f}},
      {"the wall's layer ignored", ~2u, false, {0, 1, -7}},
      {"trigger volumes never block", ~1u, true, {0, 1, -7}},
  };
  for (const Case& c : cases) {
    open(c.ignore);
    EXPECT_EQ(camera->raycastLayers.bits, ~c.ignore) << c.what;
    wall({0, 1, -4}, {10, 10, 1}, c.trigger);
    drive({0, 0, 35.0f});
    expect_near(where(), c.want, c.what);
  }
}

TEST_F(CarCameraTest, AHitOffTheLookAtHeightIsBroughtToIt) {
  open(~1u);
  drive({0, 0, 35.0f});
  vehicle->set_position({0, 4, 0});
  // Added after the drive so that the kept place is the unblocked one at z -7. The wall reaches up
  // to y 4, so the ray hits it below the look-at height of 5: the camera takes z from the hit but
  // y from that height.
  wall({0, 0, -4}, {10, 8, 1});
  drive({0, 0, 0}, 1);  // at rest: the ray slants down to the kept place (0, 1, -7)
  ASSERT_TRUE(camera->hit.has_value());
  EXPECT_NEAR(where().y, 5, 1e-3f);
  EXPECT_NEAR(where().z, camera->hit->point.z, 1e-3f);
  EXPECT_NEAR(where().z, -3.5f, 1e-3f);
}

TEST_F(CarCameraTest, SpeedComesFromTheRootBodyAndTheRestRuleFromTheTargetsOwn) {
  relaunch();
  ObjectRef bus = rt->create_object("Bus");
  // Only the root moves; the cab's own body has no velocity. The view of 63.5 therefore comes from
  // the root's 35 m/s, while the rest rule looks at the cab and leaves the root's velocity alone.
  body(bus).set_velocity({0, 0, 35.0f});
  ObjectRef cab = rt->create_object("Cab", bus);
  body(cab);
  camera = place<CarCamera>("ChaseCamera", [&](CarCamera& chase) {
    rt->add_component<Camera>(chase.owner());
    chase.target = cab;
  });
  frames(30);
  EXPECT_NEAR(fov(), 63.5f, 0.01f);
  // After a frame this holds a direction of length 1, whereas straight after a physics step it
  // equals the smoothed velocity.
  EXPECT_NEAR(glm::length(camera->currentVelocity), 1, 1e-4f) << "smoothed from the root";
  EXPECT_EQ(bus->require<Rigidbody>().velocity(), glm::vec3(0, 0, 35.0f));
}

TEST_F(CarCameraTest, SmoothingMovesPartWayEachPhysicsStepAndDropsTheVerticalPart) {
  vehicle->require<Rigidbody>().set_velocity({0, 4, 10});
  // Called directly so that exactly one step is measured: 3 * 0.02 moves 6% of the way from 0 to
  // 10, giving 0.6, and the vertical 4 is left out.
  camera->on_physics_step();
  expect_near(camera->prevVelocity, {0, 0, 10 * 3 * 0.02f}, "one step of damping 3");
  expect_near(camera->currentVelocity, camera->prevVelocity, "copied");
  // 1000 * 0.02 is a factor of 20, which without the clamp would overshoot from 0.6 to 188.6.
  camera->velocityDamping = 1000;
  camera->on_physics_step();
  expect_near(camera->prevVelocity, {0, 0, 10}, "the factor is clamped to 1");
}

TEST_F(CarCameraTest, WithoutTargetOrBodyTheCameraDoesNotMove) {
  drive({0, 0, 35.0f});
  camera->target = {};
  log().clear();
  frames(5);
  expect_near(where(), {0, 1, -7}, "no target");
  EXPECT_FALSE(error_lines().empty());
  open();
  // The body goes before any frame has run, so the camera is still at its creation point and is
  // not even raised to the look-at height.
  rt->destroy(vehicle->require<Rigidbody>());
  frames(5);
  expect_near(where(), {0, 0, 0}, "no body");
  EXPECT_NEAR(fov(), 60, 1e-4f) << "the camera's own view stays";
}

// Reading a mask takes a reference reader, but masks name no objects, so this one resolves every
// id to an empty reference.
struct NoIds : RefReader {
  ObjectRef object(const std::string&) const override { return {}; }
};

TEST_F(CarCameraTest, LayerMasksReadAsNumbersNamesOrAllBut) {
  struct Case {
    const char* json;
    std::uint32_t bits;
  };
  // Names set bits: Default is bit 0 and Water bit 4, giving 17. An "except" object gives the
  // complement of its list.
  const Case cases[] = {
      {"4294967295", all_layers},
      {"0", 0},
      {R"(["Default", "Water"])", 1u | 1u << 4},
      {"[]", 0},
      {R"({"except": ["Default"]})", ~1u},
      {R"({"except": ["UI", "Ignore Raycast"]})", ~(1u << 5 | 1u << 2)},
  };
  for (const Case& c : cases) {
    layer_mask mask;
    FieldCodec<layer_mask>::read(mask, nlohmann::json::parse(c.json), NoIds{});
    EXPECT_EQ(mask.bits, c.bits) << c.json;
  }
  // Rejected in turn: a negative number, an unknown layer name, an unknown key, a number inside a
  // list and a bare name outside one.
  for (const char* bad : {"-1", R"(["Nowhere"])", R"({"only": ["Default"]})", "[3]", "\"UI\""}) {
    layer_mask mask;
    EXPECT_THROW(FieldCodec<layer_mask>::read(mask, nlohmann::json::parse(bad), NoIds{}), DataError)
        << bad;
  }
}

}  // namespace
}  // namespace furrow::game
