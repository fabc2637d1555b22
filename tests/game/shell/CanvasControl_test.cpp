/*
 * Checks the pause panel's buttons in the real gameplay scene. A button restores the time scale at
 * once, while the scene it asks for is loaded in the next frame, so the tests look both before and
 * after stepping one. A reference to the old CanvasControl going dead is the sign that the scene
 * was replaced.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/game_fixture.hpp"
#include "game/shell/CanvasControl.hpp"

namespace furrow::game {
namespace {

// The real gameplay scene, whose canvas carries a CanvasControl on the pause panel.
class CanvasControlTest : public GameFixture {
 protected:
  CanvasControlTest() { new_process(); }

  void new_process() {
    new_game_process();
    open_scene("GamePlay");
    frames(1);
  }

  Ref<CanvasControl> controls() const {
    // The at call and the reference cast both throw, so a scene without the behaviour stops the
    // test here.
    return Ref<CanvasControl>(
        dynamic_cast<CanvasControl&>(*rt->behaviours_of("CanvasControl").at(0)));
  }
};

TEST_F(CanvasControlTest, ButtonsLoadTheirPositionsWithTimeRunning) {
  struct Case {
    void (CanvasControl::*button)();
    const char* button_name;
    int position;
    std::string scene;
  };
  const Case cases[] = {
      {&CanvasControl::Main_Menu, "Main_Menu", 1, "GamePlay"},  // position 1, whatever it holds
      {&CanvasControl::Next, "Next", 2, "Loading"},
      {&CanvasControl::Restart, "Restart", 1, "GamePlay"},
  };
  for (const Case& c : cases) {
    // The previous button replaced the scene, so each row begins from a new process.
    new_process();
    Ref<CanvasControl> paused = controls();
    paused->Pause();
    ((*paused).*c.button)();
    EXPECT_EQ(rt->time_scale(), 1) << c.button_name;
    frames(1);
    // Main_Menu and Restart load the scene that is already open, so its name alone could not show
    // that a load took place.
    EXPECT_FALSE(paused.alive()) << c.button_name;
    EXPECT_EQ(rt->scene_position(), c.position) << c.button_name;
    EXPECT_EQ(rt->scene_name(), c.scene) << c.button_name;
    EXPECT_EQ(rt->time_scale(), 1) << c.button_name;
  }
}

TEST_F(CanvasControlTest, RestartHidesThePausePanelBeforeReloading) {
  Ref<CanvasControl> canvas = controls();
  canvas->Pause();
  // The reference is taken first and no frame is stepped, because the reload would remove the
  // panel before its flag could be read.
  ObjectRef panel = canvas->PausePanel;
  canvas->Restart();
  EXPECT_FALSE(panel->active_self());
}

TEST_F(CanvasControlTest, WithoutAPausePanelPauseLeavesTimeRunningAndRestartReloadsNothing) {
  Ref<CanvasControl> canvas = controls();
  canvas->PausePanel = {};
  rt->guarded(*canvas, "test", [&] { canvas->Pause(); });
  EXPECT_EQ(rt->time_scale(), 1) << "the panel comes first";
  // Time is stopped by hand, as the failed Pause left it running. Restart then sets it to 1, fails
  // at the panel and never reaches the reload.
  rt->set_time_scale(0);
  rt->guarded(*canvas, "test", [&] { canvas->Restart(); });
  EXPECT_EQ(rt->time_scale(), 1);
  frames(1);
  EXPECT_TRUE(canvas.alive()) << "the reload comes after the panel";
  EXPECT_EQ(error_lines().size(), 2u);
}

}  // namespace
}  // namespace furrow::game
