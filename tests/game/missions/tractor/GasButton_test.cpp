/*
 * Drives the GasButton work switch through tagged trigger volumes and pointer calls. open_scene()
 * wires the vehicle while it is inactive and then starts it; the tests touch a volume or press the
 * button and read the static Swap, the switched objects, the log and the clock. Starting the scene
 * clears Swap, so a test that needs it on sets it after open_scene().
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/game_fixture.hpp"
#include "game/missions/tractor/GasButton.hpp"

namespace furrow::game {
namespace {

// The vehicle carrying the switch, with the work button and arrow shown, the panel hidden and
// the marker cube shown.
class GasButtonTest : public TestAssetsFixture {
 protected:
  GasButton& open_scene() {
    ObjectRef vehicle = rt->create_object("Vehicle");
    vehicle->set_active(false);
    GasButton& gas = rt->add_component<GasButton>(*vehicle);
    gas.CultivateButton = rt->create_object("CultivateButton");
    gas.Arrow = rt->create_object("Arrow");
    gas.levelComp = rt->create_object("LevelComp");
    gas.levelComp->set_active(false);
    gas.cube = rt->create_object("Cube");
    vehicle->set_active(true);
    frames(1);
    return gas;
  }
};

TEST_F(GasButtonTest, TheSwitchIsOffOnceTheSceneStarts) {
  // Swap is static and can carry a value over from an earlier scene; setting it first shows that
  // the start clears it.
  GasButton::Swap = true;
  open_scene();
  EXPECT_FALSE(GasButton::Swap);
}

// Tags must match exactly: "Cul" turns the switch on, shows the button and hides the arrow, while
// "cul" changes nothing. "stop" shows the panel and halts the clock, and "g" hides just the cube.
TEST_F(GasButtonTest, VolumeTagsWorkTheSwitchArrowButtonPanelAndCube) {
  struct Case {
    std::string tag;
    bool swap_before;
    bool swap;
    bool arrow;
    bool button;
    bool panel;
    bool cube;
    double time_scale;
  };
  const Case cases[] = {
      {"Cul", false, true, false, true, false, true, 1},
      {"Uncul", true, false, true, false, false, true, 1},
      {"stop", true, true, true, true, true, true, 0},
      {"g", false, false, true, true, false, false, 1},
      {"cul", false, false, true, true, false, true, 1},
      {"Unc", true, true, true, true, false, true, 1},
      {"Untagged", true, true, true, true, false, true, 1},
  };
  for (const Case& c : cases) {
    // Every tag gets a new scene, since "stop" leaves the clock at zero and switched objects keep
    // their state.
    relaunch();
    GasButton& gas = open_scene();
    GasButton::Swap = c.swap_before;
    touch(gas.object(), c.tag);
    EXPECT_EQ(GasButton::Swap, c.swap) << c.tag;
    EXPECT_EQ(gas.Arrow->active_self(), c.arrow) << c.tag;
    EXPECT_EQ(gas.CultivateButton->active_self(), c.button) << c.tag;
    EXPECT_EQ(gas.levelComp->active_self(), c.panel) << c.tag;
    EXPECT_EQ(gas.cube->active_self(), c.cube) << c.tag;
    EXPECT_EQ(rt->time_scale(), c.time_scale) << c.tag;
  }
}

TEST_F(GasButtonTest, HoldingTheButtonWorksAndReleasingStops) {
  GasButton& gas = open_scene();
  gas.PointerDown();
  EXPECT_TRUE(GasButton::Swap);
  gas.PointerUp();
  EXPECT_FALSE(GasButton::Swap);
  EXPECT_EQ(info_lines(), (std::vector<std::string>{"pointer down", "pointer up"}));
}

// Leaving the field overrides a held button, and no PointerUp() is needed before the next
// PointerDown() works again.
TEST_F(GasButtonTest, LeavingTheFieldWhileHoldingStopsUntilTheNextPress) {
  GasButton& gas = open_scene();
  gas.PointerDown();
  touch(gas.object(), "Uncul");
  EXPECT_FALSE(GasButton::Swap);
  gas.PointerDown();
  EXPECT_TRUE(GasButton::Swap);
}

}  // namespace
}  // namespace furrow::game
