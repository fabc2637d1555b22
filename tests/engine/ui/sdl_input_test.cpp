#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/platform/platform.hpp"
#include "engine/ui/sdl_input.hpp"
#include "ui_fixture.hpp"

namespace furrow::testing {
namespace {

struct KeyCase {
  int sdl_key;
  const char* name;
};

// Every name the window hands over is one the game's input knows, and the back key is Escape.
TEST(SdlKeyNames, MapToTheGamesKeyNames) {
  for (const KeyCase& c :
       {KeyCase{SDLK_a, "A"}, KeyCase{SDLK_w, "W"}, KeyCase{SDLK_7, "7"},
        KeyCase{SDLK_ESCAPE, "Escape"}, KeyCase{SDLK_AC_BACK, "Escape"}, KeyCase{SDLK_UP, "Up"},
        KeyCase{SDLK_SPACE, "Space"}, KeyCase{SDLK_KP_ENTER, "Return"},
        KeyCase{SDLK_LSHIFT, "Left Shift"}, KeyCase{SDLK_F12, "F12"}}) {
    auto name = key_name_of(c.sdl_key);
    ASSERT_TRUE(name) << c.name;
    EXPECT_EQ(*name, c.name);
    EXPECT_EQ(key_name(*name), *name) << "accepted by Input as it is";
  }
  EXPECT_FALSE(key_name_of(SDLK_CAPSLOCK));
}

// Window events become the game's input; no window is needed for keys, touches and gamepads.
class WindowEvents : public UiFixture {
 protected:
  WindowEvents() : events(*rt, nullptr) {}

  void key(SDL_Keycode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    events.handle(e);
  }
  void finger(SDL_FingerID id, float x, float y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    events.handle(e);
  }
  void pad_button(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    events.handle(e);
  }
  void pad_axis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    events.handle(e);
  }

  SdlInput events;
};

TEST_F(WindowEvents, KeysGoDownAndUpAndRepeatsAreIgnored) {
  key(SDLK_ESCAPE, true);
  frames(1);
  EXPECT_TRUE(input().key_down_this_frame("Escape"));
  SDL_Event repeat{};
  repeat.type = SDL_KEYDOWN;
  repeat.key.keysym.sym = SDLK_ESCAPE;
  repeat.key.repeat = 1;
  events.handle(repeat);
  frames(1);
  EXPECT_FALSE(input().key_down_this_frame("Escape"));
  key(SDLK_ESCAPE, false);
  frames(1);
  EXPECT_TRUE(input().key_up_this_frame("Escape"));
}

TEST_F(WindowEvents, AFingerOnAButtonHoldsItAndLiftingClicksIt) {
  ObjectRef ui = canvas("Canvas");
  Button& work = control("Work", ui, {0.7f, 0.6f, 0.2f, 0.2f});
  work.on_pointer_down().push_back({target, "UiRecorder", "Count", 1});
  work.on_pointer_up().push_back({target, "UiRecorder", "Count", 0});
  work.on_click().push_back({target, "UiRecorder", "Ping", nullptr});
  finger(3, 0.8f, 0.7f, true);
  frames(1);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Count 1"}));
  EXPECT_TRUE(input().is_pressed(work)) << "drawn pressed while the finger stays";
  finger(3, 0.8f, 0.7f, false);
  frames(1);
  EXPECT_FALSE(input().is_pressed(work));
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Count 1", "Count 0", "Ping"}));
  EXPECT_EQ(input().taps(), (std::vector<glm::vec2>{{0.8f, 0.7f}}));
}

TEST_F(WindowEvents, TheGamepadDrivesWithTheDrivingKeysAndItsBackButtonIsEscape) {
  pad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
  pad_axis(SDL_CONTROLLER_AXIS_LEFTX, -32000);
  pad_button(SDL_CONTROLLER_BUTTON_BACK, true);
  frames(1);
  EXPECT_TRUE(input().key_held("Up"));
  EXPECT_TRUE(input().key_held("Left"));
  EXPECT_FALSE(input().key_held("Right"));
  EXPECT_TRUE(input().key_down_this_frame("Escape"));

  pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 2000);  // back inside the dead zone
  pad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  pad_button(SDL_CONTROLLER_BUTTON_BACK, false);
  frames(1);
  EXPECT_FALSE(input().key_held("Up"));
  EXPECT_FALSE(input().key_held("Left"));
  EXPECT_FALSE(input().key_held("Escape"));
}

TEST_F(WindowEvents, ClosingTheWindowAsksTheGameToQuit) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  events.handle(quit);
  EXPECT_TRUE(rt->system<Platform>().quit_requested());
}

}  // namespace
}  // namespace furrow::testing
