/*
 * Feeds hand-made SDL events to the window's event handler and checks what the game's input,
 * platform and buttons make of them. Each helper fills in one kind of event and passes it to
 * handle(); keys, fingers and pads show their effect after the next frame, whereas suspension and
 * quitting can be read straight away. Fingers are told apart by touch device and finger id
 * together, so a lift has to carry the same pair as its press.
 */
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
    // Runs the result through the input's own lookup: a name that came back changed would mean two
    // spellings for one key.
    EXPECT_EQ(key_name(*name), *name) << "accepted by Input as it is";
  }
  // A key the game has no name for gives an empty result, not an exception.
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
  // x and y are fractions of the window, as SDL reports touches, and control rectangles are given
  // in screen fractions too, so the numbers can be compared directly. For example, (0.8, 0.7) lies
  // inside a rectangle at (0.7, 0.6) that is 0.2 wide and high.
  void finger(SDL_FingerID id, float x, float y, bool down, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    e.tfinger.touchId = device;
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
  // Takes the raw SDL value, -32768 to 32767 for a stick and 0 to 32767 for a trigger, and leaves
  // the thresholds to the handler.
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
  // key() does not set the repeat count with which SDL marks auto-repeat, so this event is built
  // by hand.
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
  // Lifting runs the pointer-up list before the click list, and that order is part of what is
  // checked.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Count 1", "Count 0", "Ping"}));
  EXPECT_EQ(input().taps(), (std::vector<glm::vec2>{{0.8f, 0.7f}}));
}

// Steering held by one thumb, the pedal by the other; ids that differ by a thousand, on two
// touch devices, are still different fingers.
TEST_F(WindowEvents, SeveralFingersHoldSeveralControlsAtOnce) {
  ObjectRef ui = canvas("Canvas");
  Button& steer = control("Steer", ui, {0.0f, 0.6f, 0.2f, 0.3f});
  Button& pedal = control("Pedal", ui, {0.8f, 0.6f, 0.2f, 0.3f});
  steer.on_pointer_down().push_back({target, "UiRecorder", "Say", std::string("steer down")});
  steer.on_pointer_up().push_back({target, "UiRecorder", "Say", std::string("steer up")});
  pedal.on_pointer_down().push_back({target, "UiRecorder", "Say", std::string("pedal down")});
  pedal.on_pointer_up().push_back({target, "UiRecorder", "Say", std::string("pedal up")});

  finger(5, 0.1f, 0.7f, true);
  finger(1005, 0.9f, 0.7f, true);
  finger(5, 0.5f, 0.1f, true, 2);  // another device's finger 5, on no control
  frames(1);
  EXPECT_TRUE(input().is_pressed(steer));
  EXPECT_TRUE(input().is_pressed(pedal));

  // Two fingers numbered 5 go up here. Only the one from device 1 was on a control, so the
  // steering lets go once and the pedal is untouched.
  finger(5, 0.5f, 0.1f, false, 2);
  finger(5, 0.1f, 0.7f, false);
  frames(1);
  EXPECT_FALSE(input().is_pressed(steer));
  EXPECT_TRUE(input().is_pressed(pedal)) << "the pedal's finger is still down";

  finger(77, 0.1f, 0.7f, true);  // steering again, while the pedal is held
  frames(1);
  EXPECT_TRUE(input().is_pressed(steer));
  // Finger 1005 goes up before 77, and the recorded calls keep that order: pedal up, then steer
  // up.
  finger(1005, 0.9f, 0.7f, false);
  finger(77, 0.1f, 0.7f, false);
  finger(9, 0.1f, 0.7f, false);  // an up that never went down
  frames(1);
  EXPECT_FALSE(input().is_pressed(steer));
  EXPECT_FALSE(input().is_pressed(pedal));
  EXPECT_EQ(recorder->calls,
            (std::vector<std::string>{"Say steer down", "Say pedal down", "Say steer up",
                                      "Say steer down", "Say pedal up", "Say steer up"}));
}

TEST_F(WindowEvents, TouchesMadeFromTheMouseAreNotCountedTwice) {
  ObjectRef ui = canvas("Canvas");
  Button& work = control("Work", ui, {0.7f, 0.6f, 0.2f, 0.2f});
  // SDL can report the mouse as a touch device as well, under SDL_MOUSE_TOUCHID. Such a touch has
  // to leave the button alone, or one click of the mouse would count twice.
  finger(0, 0.8f, 0.7f, true, SDL_MOUSE_TOUCHID);
  frames(1);
  EXPECT_FALSE(input().is_pressed(work));
}

// Away from the game (focus lost, sent to the background), every finger lets go: the controls
// run their pointer-up lists, nothing is clicked, and the game stays suspended until it is back.
TEST_F(WindowEvents, GoingAwayLetsGoOfEveryFingerAndSuspendsUntilBack) {
  struct Case {
    const char* name;
    SDL_Event away;
    SDL_Event back;
  };
  auto window_event = [](SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
  };
  auto app_event = [](SDL_EventType type) {
    SDL_Event e{};
    e.type = type;
    return e;
  };
  const Case cases[] = {
      {"focus", window_event(SDL_WINDOWEVENT_FOCUS_LOST),
       window_event(SDL_WINDOWEVENT_FOCUS_GAINED)},
      {"background", app_event(SDL_APP_WILLENTERBACKGROUND), app_event(SDL_APP_DIDENTERFOREGROUND)},
  };
  ObjectRef ui = canvas("Canvas");
  Button& pedal = control("Pedal", ui, {0.8f, 0.6f, 0.2f, 0.3f});
  pedal.on_pointer_up().push_back({target, "UiRecorder", "Say", std::string("pedal up")});
  pedal.on_click().push_back({target, "UiRecorder", "Ping", nullptr});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    recorder->calls.clear();
    // The same finger id goes down in both cases, so the second also shows that going away left
    // nothing of finger 3 behind.
    finger(3, 0.9f, 0.7f, true);
    frames(1);
    ASSERT_TRUE(input().is_pressed(pedal));
    EXPECT_FALSE(events.suspended());

    events.handle(c.away);
    EXPECT_TRUE(events.suspended());
    // Suspension is known at once, but the pointer-up list is expected only after this frame.
    frames(1);
    EXPECT_FALSE(input().is_pressed(pedal));
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Say pedal up"}));
    EXPECT_TRUE(input().taps().empty()) << "a finger taken away is no tap";

    events.handle(c.back);
    EXPECT_FALSE(events.suspended());
    finger(3, 0.9f, 0.7f, false);  // its late lift finds nothing held
    frames(1);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Say pedal up"}));
  }
}

TEST_F(WindowEvents, TheGamepadDrivesWithTheDrivingKeysAndItsBackButtonIsEscape) {
  // The trigger stands near its end at 30000 and the stick near full left at -32000, well clear of
  // the dead zone, so they hold Up and Left as keys would.
  pad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
  pad_axis(SDL_CONTROLLER_AXIS_LEFTX, -32000);
  pad_button(SDL_CONTROLLER_BUTTON_BACK, true);
  frames(1);
  EXPECT_TRUE(input().key_held("Up"));
  EXPECT_TRUE(input().key_held("Left"));
  EXPECT_FALSE(input().key_held("Right"));
  EXPECT_TRUE(input().key_down_this_frame("Escape"));

  pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 2000);  // back inside the dead zone
  // An axis sends no release event, so the handler has to turn the lower value into a key-up for
  // the key it held.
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
  // handle() does not end the process; it leaves a request on Platform that can be read without
  // running a frame.
  events.handle(quit);
  EXPECT_TRUE(rt->system<Platform>().quit_requested());
}

}  // namespace
}  // namespace furrow::testing
