/*
 * Checks the pause panel's GamePlay controls in the real gameplay scene: pausing, resuming, and
 * the three buttons that load a scene. As a load takes effect in the next frame, the time scale is
 * checked both right after the press and again in the new scene. The mission number is static and
 * survives the load, which is how Next passes on its choice.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/store/profile_store.hpp"
#include "game/game_fixture.hpp"
#include "game/shell/GamePlay.hpp"
#include "game/shell/MainMenu.hpp"

namespace furrow::game {
namespace {

// The real gameplay scene, with its pause panel bound to GamePlay.
class GamePlayTest : public GameFixture {
 protected:
  GamePlayTest() { new_process(); }

  void new_process() {
    new_game_process();
    open_scene("GamePlay");
    frames(1);
  }

  Ref<GamePlay> controls() const {
    return Ref<GamePlay>(dynamic_cast<GamePlay&>(*rt->behaviours_of("GamePlay").at(0)));
  }
};

TEST_F(GamePlayTest, PauseStopsTimeAndResumeRunsItAgain) {
  Ref<GamePlay> gameplay = controls();
  gameplay->Pause();
  EXPECT_EQ(rt->time_scale(), 0);
  EXPECT_TRUE(gameplay->PausePanel->active_self());
  gameplay->Resume();
  EXPECT_EQ(rt->time_scale(), 1);
  EXPECT_FALSE(gameplay->PausePanel->active_self());
}

TEST_F(GamePlayTest, EveryWayOutOfThePausedPanelLoadsWithTimeRunning) {
  struct Case {
    void (GamePlay::*button)();
    const char* button_name;
    int level_no_before;
    std::string scene;
    int level_no_after;
  };
  const Case cases[] = {
      {&GamePlay::Restart, "Restart", 3, "GamePlay", 3},
      {&GamePlay::Menu, "Menu", 3, "MainMenu", 3},
      {&GamePlay::Next, "Next", 3, "GamePlay", 4},
      {&GamePlay::Next, "Next", 15, "GamePlay", 16},  // no upper bound, "levels" untouched
  };
  for (const Case& c : cases) {
    new_process();
    // The stored value differs from the mission numbers used, so a button that wrote its mission
    // to "levels" would be noticed.
    store->write_int("levels", 2);
    MainMenu::levelNo = c.level_no_before;
    Ref<GamePlay> paused = controls();
    paused->Pause();
    ((*paused).*c.button)();
    EXPECT_EQ(rt->time_scale(), 1) << c.button_name;
    frames(1);
    // Restart and Next open the same scene again, so the dead reference is what proves the load.
    EXPECT_FALSE(paused.alive()) << c.button_name << ": the scene was loaded again";
    EXPECT_EQ(rt->scene_name(), c.scene) << c.button_name;
    EXPECT_EQ(MainMenu::levelNo, c.level_no_after) << c.button_name;
    EXPECT_EQ(rt->time_scale(), 1) << c.button_name;
    EXPECT_EQ(store->read_int("levels"), 2) << c.button_name;
  }
}

TEST_F(GamePlayTest, MenuLoadsTheFirstSceneOfTheList) {
  controls()->Menu();
  frames(1);
  EXPECT_EQ(rt->scene_position(), 0);
}

TEST_F(GamePlayTest, PauseWithoutAPanelStillStopsTime) {
  Ref<GamePlay> gameplay = controls();
  gameplay->PausePanel = {};
  rt->guarded(*gameplay, "test", [&] { gameplay->Pause(); });
  // GamePlay stops time before it touches the panel, so the missing panel costs one error but the
  // game is still paused. CanvasControl works in the opposite order.
  EXPECT_EQ(rt->time_scale(), 0);
  EXPECT_EQ(error_lines().size(), 1u);
}

}  // namespace
}  // namespace furrow::game
