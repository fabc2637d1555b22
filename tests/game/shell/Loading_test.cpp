#include <memory>

#include <gtest/gtest.h>

#include "game/game.hpp"
#include "game/shell/Loading.hpp"
#include "support/runtime_fixture.hpp"

namespace furrow::game {
namespace {

// The real loading scene; position 1 of the game's scene list is the gameplay scene.
class LoadingTest : public furrow::testing::RuntimeFixture {
 protected:
  LoadingTest() {
    register_game_types(registry());
    rt.reset();
    rt = std::make_unique<Runtime>(store, FURROW_ASSET_DIR);
    // The first load of a process runs the start-up check, which may ask for another scene;
    // loading again settles on this one.
    load_now("Loading");
    load_now("Loading");
  }

  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(LoadingTest, ForwardsToPositionOneAfterTwoSeconds) {
  seconds(1.9);
  EXPECT_EQ(rt->scene_name(), "Loading");
  seconds(0.2);
  EXPECT_EQ(rt->scene_position(), 1);
  EXPECT_TRUE(error_lines().empty());
}

TEST_F(LoadingTest, TheWaitStandsStillWhileTheGameIsPaused) {
  seconds(1);
  rt->set_time_scale(0);
  seconds(10);
  EXPECT_EQ(rt->scene_name(), "Loading");
  rt->set_time_scale(1);
  seconds(0.9);
  EXPECT_EQ(rt->scene_name(), "Loading");
  seconds(0.2);
  EXPECT_EQ(rt->scene_position(), 1);
}

TEST_F(LoadingTest, AScreenReplacedBeforeTheWaitEndsForwardsNothing) {
  seconds(1);
  load_now("MainMenu");
  seconds(3);
  EXPECT_EQ(rt->scene_name(), "MainMenu");
}

}  // namespace
}  // namespace furrow::game
