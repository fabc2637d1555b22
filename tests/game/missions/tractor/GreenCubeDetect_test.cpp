/*
 * Sends a tagged vehicle into a green cube and checks how GreenCubeDetect reacts. open_scene()
 * sets the static mission number and wires the cube and panel, trigger_contact() delivers the
 * arrival, and the tests read the renderer, the panel, the clock and the log.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.hpp"
#include "game/game_fixture.hpp"
#include "game/missions/tractor/GreenCubeDetect.hpp"
#include "game/shell/MainMenu.hpp"

namespace furrow::game {
namespace {

// A green cube with its renderer, a hidden complete panel and an arriving vehicle.
class GreenCubeDetectTest : public TestAssetsFixture {
 protected:
  void open_scene(int mission, const std::string& vehicle_tag) {
    MainMenu::levelNo = mission;
    panel = rt->create_object("LevelComp");
    panel->set_active(false);
    cube = rt->create_object("GreenCube");
    // Inactive until the renderer and LevelComp are in place, so the component does not start half
    // wired.
    cube->set_active(false);
    rt->add_component<MeshRenderer>(*cube);
    rt->add_component<GreenCubeDetect>(*cube).LevelComp = panel;
    cube->set_active(true);
    vehicle = rt->create_object("Vehicle");
    vehicle->set_tag(vehicle_tag);
    frames(1);
  }

  // Asks the renderer and not the object, because an arrival stops the drawing but leaves the cube
  // active.
  bool cube_shown() { return cube->require<MeshRenderer>().enabled(); }

  ObjectRef panel, cube, vehicle;
};

// The tag decides whether the cube hides, the mission whether the panel follows. "chassiss" in
// mission 1 does both and in mission 2 hides the cube alone; "chassis", with one s fewer, does
// neither.
TEST_F(GreenCubeDetectTest, TheArrivingChassisHidesTheCubeAndCompletesArrivalMissions) {
  struct Case {
    int mission;
    std::string tag;
    bool hidden;
    bool panel;
  };
  const Case cases[] = {
      {1, "chassiss", true, true},   {3, "chassiss", true, true},   {5, "chassiss", true, true},
      {7, "chassiss", true, true},   {9, "chassiss", true, true},   {2, "chassiss", true, false},
      {4, "chassiss", true, false},  {10, "chassiss", true, false}, {11, "chassiss", true, false},
      {15, "chassiss", true, false}, {1, "Chassiss", false, false}, {1, "chassis", false, false},
      {1, "Untagged", false, false}, {3, "AC", false, false},
  };
  for (const Case& c : cases) {
    relaunch();
    open_scene(c.mission, c.tag);
    rt->trigger_contact(vehicle, cube);
    EXPECT_EQ(cube_shown(), !c.hidden) << c.mission << " " << c.tag;
    EXPECT_TRUE(cube->active_self()) << c.mission << " " << c.tag;
    EXPECT_EQ(panel->active_self(), c.panel) << c.mission << " " << c.tag;
  }
}

TEST_F(GreenCubeDetectTest, ArrivalLeavesTheClockRunning) {
  open_scene(1, "chassiss");
  rt->trigger_contact(vehicle, cube);
  EXPECT_EQ(rt->time_scale(), 1.0);
}

// The renderer is switched off before the panel is shown, so a cube lacking one ends the reaction
// with a single logged error and the mission is not completed.
TEST_F(GreenCubeDetectTest, ACubeWithoutRendererShowsNoPanel) {
  MainMenu::levelNo = 1;
  panel = rt->create_object("LevelComp");
  panel->set_active(false);
  cube = rt->create_object("GreenCube");
  rt->add_component<GreenCubeDetect>(*cube).LevelComp = panel;
  vehicle = rt->create_object("Vehicle");
  vehicle->set_tag("chassiss");
  rt->trigger_contact(vehicle, cube);
  EXPECT_FALSE(panel->active_self());
  EXPECT_EQ(error_lines().size(), 1u);
}

}  // namespace
}  // namespace furrow::game
