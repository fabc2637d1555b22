/*
 * Checks that the loading screen moves on to scene position 1 after two seconds of play time, and
 * that the wait belongs to the screen that started it.
 */
#include <memory>

#include <gtest/gtest.h>

#include "game/game_fixture.hpp"
#include "game/shell/Loading.hpp"

namespace furrow::game {
namespace {

// The real loading scene; position 1 of the game's scene list is the gameplay scene.
class LoadingTest : public GameFixture {
 protected:
  LoadingTest() { open_scene("Loading"); }
};

TEST_F(LoadingTest, ForwardsToPositionOneAfterTwoSeconds) {
  play_seconds(1.9);
  EXPECT_EQ(rt->scene_name(), "Loading");
  play_seconds(0.2);
  EXPECT_EQ(rt->scene_position(), 1);
  EXPECT_TRUE(error_lines().empty());
}

TEST_F(LoadingTest, TheWaitStandsStillWhileTheGameIsPaused) {
  play_seconds(1);
  rt->set_time_scale(0);
  play_seconds(10);
  EXPECT_EQ(rt->scene_name(), "Loading");
  rt->set_time_scale(1);
  // Play time reaches 1 + 0.9 = 1.9 s, still short of two; the ten paused seconds add nothing.
  play_seconds(0.9);
  EXPECT_EQ(rt->scene_name(), "Loading");
  play_seconds(0.2);
  EXPECT_EQ(rt->scene_position(), 1);
}

TEST_F(LoadingTest, AScreenReplacedBeforeTheWaitEndsForwardsNothing) {
  play_seconds(1);
  load_now("MainMenu");
  // Three more seconds pass the point where the old wait would have ended.
  play_seconds(3);
  EXPECT_EQ(rt->scene_name(), "MainMenu");
}

}  // namespace
}  // namespace furrow::game
