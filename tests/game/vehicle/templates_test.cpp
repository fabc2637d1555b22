/*
 * Loads a scene in which the vehicle templates are already wired together and drives it from
 * outside, by taps, keys, finger events and contacts. The behaviours' own rules are not worked out
 * again; what counts here is that the scene's bindings, references and default values lead to the
 * expected result. Objects are found by name, so the names used must match those in the scene
 * file. Input reaches the scene when a frame runs, which is why press() and release() end with
 * one.
 */
#include <string>

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/audio/audio.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/physics/driving.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/vehicle.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/screen_effects.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/input.hpp"
#include "engine/ui/sdl_input.hpp"
#include "game/game_fixture.hpp"
#include "game/vehicle/Camera_change.hpp"
#include "game/vehicle/CarCamera.hpp"
#include "game/vehicle/Powerup.hpp"
#include "game/vehicle/controler.hpp"

namespace furrow::game {
namespace {

// The vehicle templates as a passenger level places them: a bus with body, roof, two wheels and a
// driver's camera, a shelter behind it, and every template of templates/vehicle/ in use.
class VehicleTemplatesTest : public GameFixture {
 protected:
  VehicleTemplatesTest() {
    // The scene is built in full before awaken() is called on it. FURROW_TEST_DIR has to be a
    // string literal, as it is joined to the path at compile time.
    rt->awaken(build_scene_file(*rt, FURROW_TEST_DIR "/assets/scenes/vehicle_templates.json"));
  }

  template <class T>
  T& on(const std::string& name) {
    return object(name)->template require<T>();
  }

  // The control stays held after this returns, until release() is called for it, so several can be
  // down together.
  void press(const std::string& control) {
    rt->system<Input>().press(on<Button>(control));
    frames(1);
  }
  void release(const std::string& control) {
    rt->system<Input>().release(on<Button>(control));
    frames(1);
  }
};

TEST_F(VehicleTemplatesTest, LoadWithoutErrors) {
  // The frame brings out errors from the first updates as well as those from loading.
  frames(1);
  EXPECT_TRUE(error_lines().empty());
}

TEST_F(VehicleTemplatesTest, TheChaseCameraFollowsTheBusAndStopsAtTheShelter) {
  CarCamera& chase = on<CarCamera>("ChaseCamera");
  EXPECT_EQ(chase.raycastLayers.bits, 1u) << "only the Default layer blocks";
  on<Rigidbody>("Bus").set_velocity({0, 0, 10});
  // Half a second of travel along +Z lets the camera take its place behind the bus.
  frames(30);
  const glm::vec3 at = object("ChaseCamera")->position();
  EXPECT_NEAR(at.y, 1.5f, 1e-3f);
  EXPECT_NEAR(at.z, -4.5f, 1e-3f) << "at the shelter's face, not 7 m back";
}

TEST_F(VehicleTemplatesTest, TheCameraSwitchTogglesChaseAndDriverCameras) {
  frames(1);
  EXPECT_TRUE(object("ChaseCamera")->active_self());
  EXPECT_FALSE(object("DriverCamera")->active_self());
  const Rect& button = Camera_change::camera_button;
  // The point lies 0.01 inside the button's corner, in the same units as its rectangle, so the tap
  // follows the button if it is moved.
  rt->system<Input>().tap({button.x + 0.01f, button.y + 0.01f});
  frames(1);
  EXPECT_FALSE(object("ChaseCamera")->active_self());
  EXPECT_TRUE(object("DriverCamera")->active_self());
  EXPECT_EQ(Camera::main(), &on<Camera>("DriverCamera"));
  const auto& pass = rt->system<Gui>().last_pass();
  // The pickups in the scene draw their labels in the same pass, so there may be more than the two
  // buttons. The buttons are expected first, camera before pause.
  ASSERT_GE(pass.size(), 2u);
  EXPECT_EQ(pass[0].style.background->name, "vehicle_camera_button");
  EXPECT_EQ(pass[1].style.background->name, "vehicle_pause_button");
}

TEST_F(VehicleTemplatesTest, TheCameraButtonPressedTwiceShowsTheChaseCameraAgain) {
  const Rect& button = Camera_change::camera_button;
  // A frame after each tap makes them two separate presses; two toggles end where they began, with
  // set true.
  for (int press = 0; press < 2; ++press) {
    rt->system<Input>().tap({button.x + 0.01f, button.y + 0.01f});
    frames(1);
  }
  EXPECT_TRUE(object("ChaseCamera")->active_self());
  EXPECT_FALSE(object("DriverCamera")->active_self());
  EXPECT_TRUE(on<Camera_change>("CameraSwitch").set);
}

// The game's own main menu, with the template scene laid over it.
class CameraSwitchMenuTest : public GameFixture {
 protected:
  CameraSwitchMenuTest() {
    // The menu is opened first, so MainMenu is the current scene while the templates run on top of
    // it.
    open_scene("MainMenu");
    rt->awaken(build_scene_file(*rt, FURROW_TEST_DIR "/assets/scenes/vehicle_templates.json"));
    frames(1);
  }
};

TEST_F(CameraSwitchMenuTest, PauseThenTheBackKeyOpensTheMainMenuWithTheTimeScaleStillZero) {
  const Rect& pause = Camera_change::pause_button;
  rt->system<Input>().tap({pause.x + 0.01f, pause.y + 0.01f});
  frames(1);
  ASSERT_EQ(rt->time_scale(), 0);
  // Keys still work at time scale 0, because frames go on running. The first frame takes the key
  // and the second does the load.
  rt->system<Input>().press_key("Escape");
  frames(1);
  EXPECT_EQ(rt->time_scale(), 0) << "the back key leaves the time scale alone";
  EXPECT_TRUE(object("CameraSwitch").alive()) << "the load waits for the next frame";
  frames(1);
  // The name was MainMenu before the load too, so it is the removal of CameraSwitch below that
  // shows the scene was loaded anew.
  EXPECT_EQ(rt->scene_name(), "MainMenu");
  EXPECT_FALSE(object("CameraSwitch").alive());
  EXPECT_EQ(rt->time_scale(), 1) << "the main menu sets it back as it starts";
}

TEST_F(VehicleTemplatesTest, PickupsAddTheirPowerAndGo) {
  rt->collision_contact(object("Bus"), object("Pickup1"));
  // The first frame removes the pickup, and the second draws the label with the other one alone.
  frames(2);
  EXPECT_FALSE(object("Pickup1").alive());
  EXPECT_TRUE(rt->system<Gui>().drew_label("Engin Power : 10 %")) << "drawn by the other pickup";
  rt->collision_contact(object("Bus"), object("Pickup2"));
  frames(2);
  // Neither pickup is left to draw a label, so the total is read from the class.
  EXPECT_EQ(Powerup::power, 20);
  EXPECT_FALSE(object("Pickup2").alive());
  EXPECT_EQ(rt->system<Audio>().played().size(), 2u);
}

TEST_F(VehicleTemplatesTest, ThePainterUsesTheDefaultChoices) {
  // Painting was done when the fixture awakened the scene, so no frame is run. No choice is stored
  // here, and the colours come from the default indexes.
  EXPECT_EQ(on<MeshRenderer>("Body").material()->name, "vehicle_paint_yellow");
  EXPECT_EQ(on<MeshRenderer>("Roof").material()->name, "vehicle_paint_yellow");
  EXPECT_EQ(on<MeshRenderer>("WheelFront").material()->name, "vehicle_paint_tyre");
  EXPECT_EQ(on<MeshRenderer>("WheelRear").material()->name, "vehicle_paint_tyre");
}

TEST_F(VehicleTemplatesTest, TheDrivingControlsHoldTheirValuesWhilePressed) {
  controler& input = on<controler>("DrivingControls");
  press("Throttle");
  press("SteerLeft");
  press("HandBrake");
  // No gear is set in this test, so the throttle takes the gear the scene starts with.
  EXPECT_FLOAT_EQ(input.throtle, 1);
  EXPECT_FLOAT_EQ(input.steer, -1);
  EXPECT_FLOAT_EQ(input.handBrake, 1);
  const DriveInput touch = rt->system<VehicleInput>().source(DriveSource::touch);
  EXPECT_FLOAT_EQ(touch.throttle, 1) << "the kit's touch source hears the same controls";
  EXPECT_FLOAT_EQ(touch.steer, -1);
  // The left control must be let go before the right one is pressed: a release centres the
  // steering whichever side it comes from, and would wipe out the new value.
  release("SteerLeft");
  press("SteerRight");
  EXPECT_FLOAT_EQ(input.steer, 1);
  release("Throttle");
  release("HandBrake");
  release("SteerRight");
  EXPECT_FLOAT_EQ(input.throtle, 0);
  EXPECT_FLOAT_EQ(input.steer, 0);
  EXPECT_FLOAT_EQ(input.handBrake, 0);
  EXPECT_EQ(rt->system<VehicleInput>().source(DriveSource::touch), DriveInput{});
}

// A phone's two thumbs: one holds steering while the other holds the pedal, through the window's
// finger events (with SDL finger ids as large as some phones give).
TEST_F(VehicleTemplatesTest, TwoFingersSteerAndDriveAtOnce) {
  SdlInput window(*rt, nullptr);
  // Sends one finger event to the centre of a control. It goes straight to handle(), not through
  // SDL's event queue, and takes effect for the scene at the next frame.
  auto finger = [&](SDL_FingerID id, const std::string& control, bool down) {
    const Rect at = object(control)->require<RectTransform>().screen_rect();
    SDL_Event e{};
    e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    // SDL gives finger positions as fractions of the window from its top left, so the centre of
    // screen_rect() goes in without scaling.
    e.tfinger.x = at.x + at.width / 2;
    e.tfinger.y = at.y + at.height / 2;
    window.handle(e);
  };
  // Fetches the touch values anew on each call, because source() is read again after every change.
  auto touch = [&] { return rt->system<VehicleInput>().source(DriveSource::touch); };
  controler& input = on<controler>("DrivingControls");

  // These ids are above 2,147,483,647, the largest signed 32-bit value, so they must be kept in
  // the full 64 bits of SDL_FingerID.
  finger(4000000001, "SteerLeft", true);
  frames(1);
  finger(4000001001, "Throttle", true);
  frames(1);
  EXPECT_FLOAT_EQ(touch().steer, -1);
  EXPECT_FLOAT_EQ(touch().throttle, 1);
  EXPECT_FLOAT_EQ(input.steer, -1);
  EXPECT_FLOAT_EQ(input.throtle, 1);

  // The steering thumb moves across while the pedal stays held.
  finger(4000000001, "SteerLeft", false);
  // The release and this press fall within one frame and are taken in order, so the steering goes
  // from -1 through 0 to 1.
  finger(4000000002, "SteerRight", true);
  frames(1);
  EXPECT_FLOAT_EQ(touch().steer, 1);
  EXPECT_FLOAT_EQ(touch().throttle, 1);
  EXPECT_FLOAT_EQ(input.throtle, 1);

  // The finger id decides what is let go: this one held the pedal, so the steering finger's
  // control stays pressed.
  finger(4000001001, "Throttle", false);
  frames(1);
  EXPECT_FLOAT_EQ(touch().throttle, 0);
  EXPECT_FLOAT_EQ(touch().steer, 1) << "steering stays with its own finger";
  finger(4000000002, "SteerRight", false);
  frames(1);
  // Comparing with an empty DriveInput covers its other values too, not just steering and
  // throttle.
  EXPECT_EQ(touch(), DriveInput{});
  EXPECT_FLOAT_EQ(input.steer, 0);
}

TEST_F(VehicleTemplatesTest, TheEffectsFollowTheQualityLevel) {
  // Levels 2 and 3 are the two sides of the limit, and the change from one to the other must reach
  // effects that are already running.
  rt->system<Platform>().set_quality_level(2);
  frames(1);
  EXPECT_FALSE(on<ScreenEffect>("Reflection").on());
  EXPECT_FALSE(on<ScreenEffect>("Glow").on());
  rt->system<Platform>().set_quality_level(3);
  frames(1);
  EXPECT_TRUE(on<ScreenEffect>("Reflection").on());
  EXPECT_TRUE(on<ScreenEffect>("Glow").on());
}

}  // namespace
}  // namespace furrow::game
