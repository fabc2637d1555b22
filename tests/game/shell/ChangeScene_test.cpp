/*
 * Checks that a panel carrying ChangeScene reports its number each time it is shown. The report
 * goes through the bridge object, which the fixture builds from its scene file and wakes first;
 * the tests then toggle the panel and count the logged lines.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/data/scene_file.hpp"
#include "game/game_fixture.hpp"
#include "game/shell/ChangeScene.hpp"

namespace furrow::game {
namespace {

// The game's bridge object, and a panel carrying a ChangeScene, hidden as scenes save panels.
class ChangeSceneTest : public TestAssetsFixture {
 protected:
  ChangeSceneTest() {
    auto bridge = build_scene_file(*rt, FURROW_ASSET_DIR "/scenes/bridge.json");
    rt->awaken(bridge);
    frames(1);
    panel = rt->create_object("LevelFailed");
    panel->set_active(false);
    // The number is set while the panel is hidden, so nothing has been reported when a test
    // begins.
    rt->add_component<ChangeScene>(*panel).number = 3;
  }

  ObjectRef panel;
};

TEST_F(ChangeSceneTest, EveryShowingReportsItsNumberAndHidingReportsNothing) {
  panel->set_active(true);
  EXPECT_EQ(times_logged("changeState3"), 1);
  panel->set_active(false);
  EXPECT_EQ(times_logged("changeState3"), 1);
  panel->set_active(true);
  EXPECT_EQ(times_logged("changeState3"), 2);
  EXPECT_TRUE(error_lines().empty());
}

TEST_F(ChangeSceneTest, TheNumberIsReadAtEachShowing) {
  // The change comes after the component was added with 3, so a number stored at that point would
  // be logged as changeState3.
  panel->require<ChangeScene>().number = 2;
  panel->set_active(true);
  EXPECT_EQ(times_logged("changeState2"), 1);
  EXPECT_EQ(times_logged("changeState3"), 0);
}

}  // namespace
}  // namespace furrow::game
