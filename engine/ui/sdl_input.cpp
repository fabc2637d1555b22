/*
 * Translates SDL events into key and pointer calls on Input, which queues them for the next input
 * step. Events enter through handle(): keyboard and gamepad end in hold(), mouse and touches in
 * pointer(). The members remember which fingers, mouse button, stick direction and triggers are in
 * use, so that small axis movements cause no new key events and suspend() can let go of them when
 * the game loses the focus.
 */
#include "engine/ui/sdl_input.hpp"

#include <algorithm>
#include <cctype>

#include <SDL2/SDL.h>

#include "engine/core/runtime.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/input.hpp"

namespace furrow {

namespace {

constexpr int stick_dead_zone = 12000;   // of ±32767
constexpr int trigger_threshold = 8000;  // of 32767
constexpr int touch_finger_base = 1;     // finger 0 is the mouse

struct NamedKey {
  SDL_Keycode code;
  const char* name;
};

// The names are the canonical ones of key_name(). Several codes may share a name, as the back key
// does with Escape and the keypad's Enter with Return.
constexpr NamedKey named_keys[] = {
    {SDLK_ESCAPE, "Escape"},
    {SDLK_AC_BACK, "Escape"},
    {SDLK_SPACE, "Space"},
    {SDLK_RETURN, "Return"},
    {SDLK_KP_ENTER, "Return"},
    {SDLK_TAB, "Tab"},
    {SDLK_BACKSPACE, "Backspace"},
    {SDLK_DELETE, "Delete"},
    {SDLK_INSERT, "Insert"},
    {SDLK_HOME, "Home"},
    {SDLK_END, "End"},
    {SDLK_PAGEUP, "PageUp"},
    {SDLK_PAGEDOWN, "PageDown"},
    {SDLK_UP, "Up"},
    {SDLK_DOWN, "Down"},
    {SDLK_LEFT, "Left"},
    {SDLK_RIGHT, "Right"},
    {SDLK_LSHIFT, "Left Shift"},
    {SDLK_RSHIFT, "Right Shift"},
    {SDLK_LCTRL, "Left Ctrl"},
    {SDLK_RCTRL, "Right Ctrl"},
    {SDLK_LALT, "Left Alt"},
    {SDLK_RALT, "Right Alt"},
    {SDLK_F1, "F1"},
    {SDLK_F2, "F2"},
    {SDLK_F3, "F3"},
    {SDLK_F4, "F4"},
    {SDLK_F5, "F5"},
    {SDLK_F6, "F6"},
    {SDLK_F7, "F7"},
    {SDLK_F8, "F8"},
    {SDLK_F9, "F9"},
    {SDLK_F10, "F10"},
    {SDLK_F11, "F11"},
    {SDLK_F12, "F12"},
};

}  // namespace

std::optional<std::string> key_name_of(int sdl_key) {
  // SDL's codes for these keys are their ASCII characters, so 'a' (97) becomes "A" (65), while
  // toupper leaves digits as they are.
  if ((sdl_key >= SDLK_a && sdl_key <= SDLK_z) || (sdl_key >= SDLK_0 && sdl_key <= SDLK_9)) {
    return std::string(1, static_cast<char>(std::toupper(sdl_key)));
  }
  for (const auto& key : named_keys) {
    if (key.code == sdl_key) return std::string(key.name);
  }
  // No name means the game does not know the key, and handle() drops its event.
  return std::nullopt;
}

SdlInput::SdlInput(Runtime& runtime, SDL_Window* window) : runtime_(runtime), window_(window) {
  // Takes the first joystick that SDL can treat as a game controller; if opening it fails, pad_
  // stays null and the loop tries the next.
  for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i) {
    if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
  }
}

SdlInput::~SdlInput() {
  if (pad_) SDL_GameControllerClose(pad_);
}

void SdlInput::set_screen(glm::ivec2 pixels) {
  // A size without area is dropped, and the runtime keeps the one it had.
  if (pixels.x <= 0 || pixels.y <= 0) return;
  runtime_.set_screen_size(pixels);
}

void SdlInput::pointer(int finger, glm::vec2 at, bool down) {
  Input& input = runtime_.system<Input>();
  if (down) {
    input.pointer_down(finger, at);
  } else {
    input.pointer_up(finger, at);
  }
}

void SdlInput::hold(const char* key, bool held) {
  Input& input = runtime_.system<Input>();
  if (held) {
    input.press_key(key);
  } else {
    input.release_key(key);
  }
}

// Finger ids are the device's own (large on some phones); the game numbers each finger from
// the lowest number free while it is down.
int SdlInput::free_finger() const {
  // With fingers 1 and 3 down the next one gets 2. Starting at the base keeps touches apart from
  // the mouse, which uses 0.
  int finger = touch_finger_base;
  auto taken = [&](const auto& held) { return held.second == finger; };
  while (std::any_of(fingers_.begin(), fingers_.end(), taken)) ++finger;
  return finger;
}

void SdlInput::finger_down(std::int64_t device, std::int64_t id, glm::vec2 at) {
  // The new entry is already in the map when free_finger() searches it, but its temporary 0 lies
  // below the first touch number and so blocks none. A finger that is already known keeps its
  // number.
  auto [known, added] = fingers_.try_emplace(std::make_pair(device, id), 0);
  if (added) known->second = free_finger();
  pointer(known->second, at, true);
}

void SdlInput::finger_up(std::int64_t device, std::int64_t id, glm::vec2 at) {
  auto known = fingers_.find(std::make_pair(device, id));
  if (known == fingers_.end()) return;  // went down before the game was listening
  pointer(known->second, at, false);
  // Erasing frees the number for the next touch, so it has to come after the lift has been sent
  // under that number.
  fingers_.erase(known);
}

// Losing the focus and going to the background can both lead here for one switch; the second call
// finds the fingers, mouse button and axes already let go and sends nothing more.
void SdlInput::suspend() {
  suspended_ = true;
  Input& input = runtime_.system<Input>();
  // Cancelled instead of lifted, so that switching away from the game does not click the control
  // under the finger.
  for (const auto& [key, finger] : fingers_) input.cancel_pointer(finger);
  fingers_.clear();
  if (mouse_down_) input.cancel_pointer(0);
  mouse_down_ = false;
  // A value of 0 counts as the stick at rest, so the usual path releases the keys and clears
  // steer_. A stick still held over presses its key again with its next movement event.
  if (steer_ != 0) gamepad_axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  if (forward_) gamepad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  if (reverse_) gamepad_axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
}

void SdlInput::gamepad_axis(int axis, int value) {
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
    // 15000 steers right, -15000 left, and exactly 12000 still counts as rest.
    int steer = value > stick_dead_zone ? 1 : (value < -stick_dead_zone ? -1 : 0);
    if (steer == steer_) return;
    steer_ = steer;
    // Both keys are set at each change of direction, so a stick thrown from left to right within
    // one event releases Left before it presses Right.
    hold("Left", steer < 0);
    hold("Right", steer > 0);
  } else if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
    bool forward = value > trigger_threshold;
    // Just crossing the threshold sends a key event: 8000 to 8001 presses Up, and further travel
    // sends nothing.
    if (forward != forward_) hold("Up", forward);
    forward_ = forward;
  } else if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
    bool reverse = value > trigger_threshold;
    if (reverse != reverse_) hold("Down", reverse);
    reverse_ = reverse;
  }
}

void SdlInput::gamepad_button(int button, bool down) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_BACK:
    case SDL_CONTROLLER_BUTTON_B:
      hold("Escape", down);
      break;
    case SDL_CONTROLLER_BUTTON_A:
      hold("Space", down);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      // The D-pad and the trigger share this key. Letting go of the D-pad with the trigger still
      // pulled gives false || true, so Up stays held; the other three directions work alike.
      hold("Up", down || forward_);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      hold("Down", down || reverse_);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      hold("Left", down || steer_ < 0);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      hold("Right", down || steer_ > 0);
      break;
    default:
      break;
  }
}

void SdlInput::handle(const SDL_Event& event) {
  // Mouse positions are in window points, which differ from pixels on dense screens.
  auto fraction = [&](int x, int y) {
    glm::ivec2 points;
    SDL_GetWindowSize(window_, &points.x, &points.y);
    // 400 of 800 points gives 0.5. The lower limit of 1 avoids a division by zero for a window
    // without size.
    return glm::vec2(static_cast<float>(x) / static_cast<float>(std::max(points.x, 1)),
                     static_cast<float>(y) / static_cast<float>(std::max(points.y, 1)));
  };
  switch (event.type) {
    case SDL_QUIT:
      runtime_.system<Platform>().quit();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // SDL repeats the key-down event while a key is held; passing those on would queue more
      // presses for a single one.
      if (event.key.repeat) break;
      if (auto name = key_name_of(event.key.keysym.sym)) {
        hold(name->c_str(), event.type == SDL_KEYDOWN);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also makes mouse events from touches. Those fingers arrive as finger events below, so
      // taking both would count one touch twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      mouse_down_ = event.type == SDL_MOUSEBUTTONDOWN;
      pointer(0, fraction(event.button.x, event.button.y), mouse_down_);
      break;
    case SDL_FINGERDOWN:
      // Touches SDL makes from the mouse would count the mouse twice.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      // SDL gives touch positions as fractions of the window already, so they skip the conversion
      // the mouse needs.
      finger_down(event.tfinger.touchId, event.tfinger.fingerId,
                  {event.tfinger.x, event.tfinger.y});
      break;
    case SDL_FINGERUP:
      finger_up(event.tfinger.touchId, event.tfinger.fingerId, {event.tfinger.x, event.tfinger.y});
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) suspend();
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) suspended_ = false;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      suspend();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      suspended_ = false;
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // In this event "which" is a device index, as the open call expects. A pad already in use is
      // kept, and further ones are ignored.
      if (!pad_) pad_ = SDL_GameControllerOpen(event.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      gamepad_axis(event.caxis.axis, event.caxis.value);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      gamepad_button(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    default:
      break;
  }
}

}  // namespace furrow
