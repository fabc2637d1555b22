/*
 * Tests the autopilot's route reading, ground map, path finding and driving in a small physical
 * scene built by the fixture. The map tests query GroundMap directly, while the driving tests hand
 * a RouteDriver to VehicleInput and step frames until the tractor has moved. Map points are (x, z)
 * pairs, so the y of a vec2 is the world's z.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "app/autopilot/ground_map.hpp"
#include "app/autopilot/passenger_screen.hpp"
#include "app/autopilot/route_driver.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/vehicle.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "support/runtime_fixture.hpp"

namespace furrow::testing {
namespace {

using autopilot::GroundMap;
using autopilot::RouteDriver;
using autopilot::RouteScreenReader;

// A tractor at the origin facing +Z on wide flat ground, with a wall 20 m wide across its way
// 15 m ahead.
class AutopilotTest : public RuntimeFixture {
 protected:
  AutopilotTest() {
    ObjectRef ground = rt->create_object("Ground");
    // The box is 1 m high and centred at y = -0.5, which puts its top at y = 0.
    ground->set_position({0, -0.5f, 0});
    rt->add_component<BoxCollider>(*ground).set_size({400, 1, 400});
    // Covers x from -10 to 10 and z from 14.5 to 15.5.
    wall = box("Wall", {0, 1.5f, 15}, {20, 3, 1});
    tractor = rt->create_object("Tractor");
    // Kept inactive while the body, collider and vehicle are added and sized, so that they start
    // together as a complete tractor.
    tractor->set_active(false);
    rt->add_component<Rigidbody>(*tractor).set_mass(3000);
    auto& chassis = rt->add_component<BoxCollider>(*tractor);
    chassis.set_center({0, 1.4f, 0});
    chassis.set_size({2, 1.6f, 4});
    vehicle = &rt->add_component<Vehicle>(*tractor);
    tractor->set_active(true);
    // Lets the tractor settle on the ground before a test measures anything.
    frames(60);
  }

  ObjectRef box(const char* name, glm::vec3 at, glm::vec3 size, bool trigger = false) {
    ObjectRef made = rt->create_object(name);
    made->set_position(at);
    auto& collider = rt->add_component<BoxCollider>(*made);
    collider.set_size(size);
    collider.set_trigger(trigger);
    return made;
  }

  GroundMap map() const { return GroundMap::around(*rt, tractor, 1.5f); }

  // Drives for a way's end 10 m ahead (short of the wall) until it is there or has stopped.
  const RouteDriver& drive_to_the_end(float run_on) {
    auto driver = std::make_unique<RouteDriver>(std::vector<glm::vec2>{{0, 10}}, 15, run_on);
    // Taken before the move, which empties the pointer. The reference is good only while
    // VehicleInput keeps the driver.
    const RouteDriver& route = *driver;
    rt->system<VehicleInput>().replace(DriveSource::driver, std::move(driver));
    // Ends when z reaches 9.8, just short of the way's end at 10, when the driver reports arrival,
    // or after 1200 frames.
    for (int frame = 0; frame < 20 * 60 && tractor->position().z < 9.8f && !route.arrived();
         ++frame) {
      frames(1);
    }
    return route;
  }

  ObjectRef wall;
  ObjectRef tractor;
  Vehicle* vehicle = nullptr;
};

// The route reader keeps what it found while the scene's roots stay; each change a route makes
// (markers taking turns, a new copy, the panel, the vehicle gone) must read as a full look does.
TEST_F(AutopilotTest, TheRouteReaderSeesWhatAFullLookSees) {
  auto marker = [&](const char* name, float x, bool shown) {
    ObjectRef made = rt->create_object(name);
    made->set_position({x, 0, 0});
    // The renderer sits on a child, so switching the marker off also hides what it draws.
    rt->add_component<MeshRenderer>(*rt->create_object("Post", made));
    made->set_active(shown);
    return made;
  };
  ObjectRef first = marker("Stop1Marker", 5, true);
  ObjectRef second = marker("Stop2Marker", 9, false);
  ObjectRef panel = rt->create_object("LevelComplete");
  panel->set_active(false);
  RouteScreenReader reader;
  auto expect_as_a_full_look = [&](const char* after) {
    SCOPED_TRACE(after);
    // The reader may answer from what it kept, while the free functions search the scene afresh.
    // The two must agree on whether there is a stop before its number can be compared.
    const auto kept = reader.next_stop(*rt);
    const auto looked = autopilot::shown_next_stop(*rt);
    ASSERT_EQ(kept.has_value(), looked.has_value());
    if (kept) {
      EXPECT_EQ(kept->number, looked->number);
    }
    EXPECT_EQ(reader.driven_vehicle(*rt), autopilot::driven_vehicle(*rt));
    EXPECT_EQ(reader.complete(*rt), autopilot::shown(*rt, "LevelComplete"));
  };
  expect_as_a_full_look("the first look");
  EXPECT_EQ(reader.next_stop(*rt)->number, 1);
  first->set_active(false);
  second->set_active(true);
  expect_as_a_full_look("the next marker shown");
  second->set_active(false);
  // Copied from a marker that was just hidden, so the copy has to be switched on itself. It is a
  // new object the reader cannot have kept from its earlier looks.
  rt->clone(second, {20, 0, 0}, {1, 0, 0, 0})->set_active(true);
  frames(1);
  expect_as_a_full_look("a copy of a marker made");
  ASSERT_TRUE(reader.next_stop(*rt).has_value());
  panel->set_active(true);
  tractor->set_active(false);
  expect_as_a_full_look("the panel shown and the tractor put away");
  EXPECT_TRUE(reader.complete(*rt));
  EXPECT_FALSE(reader.driven_vehicle(*rt).alive());
}

TEST_F(AutopilotTest, TheMapBlocksSolidPropsOnlyGrownByTheClearance) {
  box("Gate", {30, 1, 0}, {4, 2, 4}, true);
  box("Kerb", {-30, 0.1f, 0}, {4, 0.2f, 4});
  GroundMap ground = map();
  struct Case {
    glm::vec2 point;
    bool blocked;
  };
  // The wall ends at x = 10 and the clearance adds 1.5, so the blocked part ends at 11.5: 10.8 is
  // inside and 12.5 outside. The gate is a trigger and the kerb only 0.2 m high, so neither
  // blocks. The ground ends at z = 200, which leaves z = 300 off it.
  const Case cases[] = {{{0, 15}, true},  {{10.8f, 15}, true}, {{12.5f, 15}, false},
                        {{30, 0}, false}, {{-30, 0}, false},   {{0, 0}, false},
                        {{0, 5}, false},  {{0, 300}, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(ground.blocked(c.point), c.blocked) << c.point.x << ", " << c.point.y;
  }
}

TEST_F(AutopilotTest, AWayGoesAroundTheWallAndStraightWhereNothingStands) {
  GroundMap ground = map();
  auto around = ground.path({0, 0}, {0, 30});
  ASSERT_GE(around.size(), 2u);
  EXPECT_EQ(around.back(), glm::vec2(0, 30));
  // The path does not include its start, so the first leg is checked from the point the path was
  // asked from.
  glm::vec2 from{0, 0};
  for (glm::vec2 point : around) {
    EXPECT_TRUE(ground.clear_line(from, point)) << point.x << ", " << point.y;
    from = point;
  }
  auto straight = ground.path({0, 0}, {-5, 10});
  // A single point, the goal itself, means one straight leg.
  EXPECT_EQ(straight.size(), 1u);
}

TEST_F(AutopilotTest, AMapMadeForAFarGoalReachesIt) {
  const glm::vec2 far{0, 90};
  // The ground runs on to z = 200, but a map made without a goal stops short of 90. Passing the
  // goal to around makes the map cover it.
  EXPECT_TRUE(map().blocked(far)) << "beyond the open ground around what stands";
  auto way = GroundMap::around(*rt, tractor, 1.5f, far).path({0, 0}, far);
  ASSERT_FALSE(way.empty());
  EXPECT_EQ(way.back(), far);
}

TEST_F(AutopilotTest, NoWayIntoAClosedYard) {
  // Each wall is 20 m long and stands 10 m from (50, 50), so the four meet at the corners and
  // leave no gap.
  box("North", {50, 1.5f, 60}, {20, 3, 1});
  box("South", {50, 1.5f, 40}, {20, 3, 1});
  box("East", {60, 1.5f, 50}, {1, 3, 20});
  box("West", {40, 1.5f, 50}, {1, 3, 20});
  EXPECT_TRUE(map().path({0, 0}, {50, 50}).empty());
}

TEST_F(AutopilotTest, TheDriverFollowsTheWayAroundTheWallAndStops) {
  auto& input = rt->system<VehicleInput>();
  auto driver = std::make_unique<RouteDriver>(map().path({0, 0}, {0, 30}), 15);
  RouteDriver& route = *driver;
  input.replace(DriveSource::driver, std::move(driver));
  // Stops at arrival; the limit of 7200 frames only keeps a driver that never arrives from hanging
  // the test.
  for (int frame = 0; frame < 120 * 60 && !route.arrived(); ++frame) frames(1);
  ASSERT_TRUE(route.arrived());
  glm::vec3 at = tractor->position();
  EXPECT_LT(std::hypot(at.x, at.z - 30), 2.5f);
  EXPECT_LT(route.stalled_seconds(), 1.0) << "it made progress until it stopped";
}

TEST_F(AutopilotTest, ADriverAgainstTheWallIsStalled) {
  auto& input = rt->system<VehicleInput>();
  // The way is written by hand instead of planned on a map, so its straight leg to z = 30 runs
  // into the wall's near face at z = 14.5.
  auto driver = std::make_unique<RouteDriver>(std::vector<glm::vec2>{{0, 30}}, 15);
  RouteDriver& route = *driver;
  input.replace(DriveSource::driver, std::move(driver));
  frames(30 * 60);
  EXPECT_FALSE(route.arrived());
  EXPECT_GT(route.stalled_seconds(), 5);
}

// The end of a way is a stop; given metres to run on, the driver crosses it at speed instead
// (markers it drives over, one after another).
TEST_F(AutopilotTest, ADriverStopsAtTheEndOfItsWay) {
  const RouteDriver& route = drive_to_the_end(0);
  EXPECT_TRUE(route.arrived());
  // Arrival alone does not show that the tractor stands still, so it gets 60 more frames before
  // its speed is read.
  frames(60);
  EXPECT_LT(std::abs(vehicle->speed()), 0.5f);
}

TEST_F(AutopilotTest, ADriverToldToRunOnCrossesTheEndAtSpeed) {
  const RouteDriver& route = drive_to_the_end(10);
  // The drive has to end by passing z = 9.8, not by arrival. Had it merely run out of frames, the
  // position check below would fail.
  EXPECT_FALSE(route.arrived());
  EXPECT_GT(tractor->position().z, 9.8f);
  EXPECT_GT(vehicle->speed(), 2.0f);
}

}  // namespace
}  // namespace furrow::testing
