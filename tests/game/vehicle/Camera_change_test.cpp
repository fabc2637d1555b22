/*
 * Drives an on-screen camera switch and pause menu by tapping its buttons, then checks the
 * cameras, time scale, scene, drawn items and click sounds. Opening the scene builds a fresh
 * runtime with the component and runs one frame, so a first GUI pass exists before a test looks at
 * it. Presses go through the same tap path as player input, and results are read from the
 * component, the runtime and the last GUI pass. Scene changes need a further frame before the
 * scene name shows them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/input.hpp"
#include "game/vehicle/Camera_change.hpp"
#include "tests/game/vehicle/vehicle_fixture.hpp"

namespace furrow::game {
namespace {

// Button rectangles are in screen fractions, and so is the result: x 0.2 with width 0.2 gives 0.3.
glm::vec2 centre(const Rect& r) {
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// Two cameras, a six-style skin, a backdrop and a click sound, on a scene of the test list
// (position 0 "CoreA", 1 "CoreB").
class CameraChangeGuiTest : public VehicleFixture {
 protected:
  CameraChangeGuiTest() { open(); }

  // Can be called again within a test: the relaunch replaces the runtime, so the camera and
  // component handles are fetched anew and the click count starts over.
  void open(const std::string& scene = "CoreA") {
    relaunch();
    load_now(scene);
    camera1 = rt->create_object("Camera1");
    camera2 = rt->create_object("Camera2");
    auto skin = std::make_shared<GuiSkin>();
    for (int i = 0; i < 6; ++i) {
      GuiStyle style;
      style.name = "style" + std::to_string(i);
      skin->styles.push_back(style);
    }
    gui = place<Camera_change>("CameraGui", [&](Camera_change& c) {
      rt->add_component<AudioSource>(c.owner());
      c.GUISkin = skin;
      c.camera1 = camera1;
      c.camera2 = camera2;
      c.pauseMenu = rt->assets().texture("ui_panel");
      c.buttonaudio = rt->assets().clip("audio_click");
    });
    frames(1);
  }

  void press(const Rect& button) {
    const glm::vec2 at = centre(button);
    tap_frame(at.x, at.y);
  }

  int clicks() const {
    int count = 0;
    // The comparison adds 1 for a matching clip and 0 for any other.
    for (const auto& played : rt->system<Audio>().played()) count += played.clip == "audio_click";
    return count;
  }

  std::vector<GuiItem::Kind> drawn() const {
    std::vector<GuiItem::Kind> kinds;
    for (const GuiItem& item : rt->system<Gui>().last_pass()) kinds.push_back(item.kind);
    return kinds;
  }

  ObjectRef camera1, camera2;
  Ref<Camera_change> gui;
};

using Kind = GuiItem::Kind;
const std::vector<Kind> closed{Kind::button, Kind::button};
// Items are listed in drawing order: the two buttons of the closed state stay in front of the
// list, followed by the backdrop and the three menu buttons. The tests rely on the backdrop being
// at index 2.
const std::vector<Kind> open_menu{Kind::button, Kind::button, Kind::texture,
                                  Kind::button, Kind::button, Kind::button};

TEST_F(CameraChangeGuiTest, CreationShowsTheFirstCameraOnly) {
  EXPECT_TRUE(camera1->active_self());
  EXPECT_FALSE(camera2->active_self());
  EXPECT_TRUE(gui->set);
  EXPECT_EQ(drawn(), closed);
}

TEST_F(CameraChangeGuiTest, TheCameraButtonTogglesBetweenTheTwo) {
  press(Camera_change::camera_button);
  EXPECT_FALSE(camera1->active_self());
  EXPECT_TRUE(camera2->active_self());
  EXPECT_FALSE(gui->set);
  press(Camera_change::camera_button);
  EXPECT_TRUE(camera1->active_self());
  EXPECT_FALSE(camera2->active_self());
  EXPECT_TRUE(gui->set);
  EXPECT_EQ(clicks(), 2);
}

TEST_F(CameraChangeGuiTest, PauseOpensTheMenuInTheSamePassAndResumeClosesIt) {
  press(Camera_change::pause_button);
  EXPECT_EQ(rt->time_scale(), 0);
  EXPECT_TRUE(gui->pause);
  EXPECT_EQ(drawn(), open_menu);
  const GuiItem& backdrop = rt->system<Gui>().last_pass()[2];
  EXPECT_EQ(backdrop.texture, gui->pauseMenu);
  EXPECT_FLOAT_EQ(backdrop.rect.width, 0.5f);
  press(Camera_change::camera_button);
  EXPECT_TRUE(camera2->active_self()) << "the camera button works while paused";
  press(Camera_change::resume_button);
  EXPECT_EQ(rt->time_scale(), 1);
  EXPECT_FALSE(gui->pause);
  // Opening shows in the pass that handles the press, but closing is checked one frame later,
  // after a new pass has been drawn.
  frames(1);
  EXPECT_EQ(drawn(), closed);
  // One click each for pause, camera and resume.
  EXPECT_EQ(clicks(), 3);
}

TEST_F(CameraChangeGuiTest, MenuButtonsLeaveWithTheTimeScaleBackAtOne) {
  struct Case {
    Rect button;
    std::string from;
    std::string scene;
  };
  // Restarting from CoreB must return to CoreB, which tells a reload of the current scene apart
  // from loading position 0. The menu button starts from CoreB so that its move to CoreA can be
  // seen.
  const Case cases[] = {{Camera_change::restart_button, "CoreA", "CoreA"},
                        {Camera_change::restart_button, "CoreB", "CoreB"},
                        {Camera_change::menu_button, "CoreB", "CoreA"}};
  for (const Case& c : cases) {
    open(c.from);
    press(Camera_change::pause_button);
    press(c.button);
    EXPECT_EQ(rt->time_scale(), 1) << c.scene;
    // One click for pause and one for the menu button, counted before the next frame changes the
    // scene.
    EXPECT_EQ(clicks(), 2) << c.scene;
    frames(1);
    EXPECT_EQ(rt->scene_name(), c.scene);
  }
}

TEST_F(CameraChangeGuiTest, MenuButtonsDoNothingWhileTheMenuIsClosed) {
  for (const Rect& button :
       {Camera_change::resume_button, Camera_change::restart_button, Camera_change::menu_button}) {
    press(button);
    frames(1);
    EXPECT_EQ(rt->scene_name(), "CoreA");
    // Restart and menu would both end in CoreA from here, so the click count is what shows that
    // the press was ignored.
    EXPECT_EQ(clicks(), 0);
  }
}

TEST_F(CameraChangeGuiTest, TheBackKeyLoadsTheMenuWithoutTouchingTheTimeScale) {
  open("CoreB");
  press(Camera_change::pause_button);
  rt->system<Input>().press_key("Escape");
  // Escape changes the scene but leaves the zero time scale set by pausing, unlike the restart and
  // menu buttons, which put it back to 1.
  frames(2);
  EXPECT_EQ(rt->scene_name(), "CoreA");
  EXPECT_EQ(rt->time_scale(), 0);
}

TEST_F(CameraChangeGuiTest, ButtonsKeepTheirScreenFractionsOnAPortraitScreen) {
  rt->set_screen_size({720, 1280});
  press(Camera_change::pause_button);
  EXPECT_TRUE(gui->pause);
  const auto& pass = rt->system<Gui>().last_pass();
  EXPECT_FLOAT_EQ(pass[1].rect.x, 0.9f);
  EXPECT_FLOAT_EQ(pass[1].rect.height, 0.12f);
}

TEST_F(CameraChangeGuiTest, WithoutASkinThePassEndsWithAnError) {
  gui->GUISkin = nullptr;
  // Messages from the setup are dropped, so the single error counted below comes from the one
  // frame without a skin.
  log().clear();
  frames(1);
  EXPECT_EQ(error_lines().size(), 1u);
  EXPECT_TRUE(drawn().empty());
}

}  // namespace
}  // namespace furrow::game
