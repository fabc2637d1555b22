#include <gtest/gtest.h>

#include "app/autopilot/screen_player.hpp"
#include "game/game_fixture.hpp"
#include "game/shell/MainMenu.hpp"

namespace furrow::game {
namespace {

using autopilot::ScreenPlayer;

// A new player's launch on the real game, played only by taps where the controls are drawn.
class ScreenPlayerTest : public GameFixture {
 protected:
  // Launched as the platform does: the health notice comes first, then the main menu.
  ScreenPlayerTest() : player(*rt) {
    rt->start();
    EXPECT_TRUE(in_scene("health"));
  }

  bool in_scene(const char* name) {
    return player.play_until([&] { return rt->scene_name() == name; }, 10);
  }
  // Taps the control once it is there to tap, as a player waits for a screen to settle.
  bool tap_when_shown(const char* name) {
    return player.play_until([&] { return player.tap(name); }, 8);
  }

  ScreenPlayer player;
};

TEST_F(ScreenPlayerTest, TapsFromTheHealthNoticeIntoTheFirstMission) {
  ASSERT_TRUE(in_scene("MainMenu"));
  EXPECT_FALSE(player.tap("ToMissions")) << "the garage is not shown yet";
  EXPECT_EQ(player.find("NoSuchControl"), nullptr);
  ASSERT_TRUE(tap_when_shown("PlayButton"));
  ASSERT_TRUE(tap_when_shown("ToMissions"));
  ASSERT_TRUE(tap_when_shown("Mission1"));
  ASSERT_TRUE(in_scene("GamePlay"));
  EXPECT_EQ(MainMenu::levelNo, 1);
}

}  // namespace
}  // namespace furrow::game
