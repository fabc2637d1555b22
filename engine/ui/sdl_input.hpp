#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <glm/glm.hpp>

union SDL_Event;
struct _SDL_GameController;
struct SDL_Window;

namespace furrow {

class Runtime;

// The Input key name of an SDL key code (SDL_Keycode), or nothing for keys the game has no name
// for.
std::optional<std::string> key_name_of(int sdl_key);

// Turns the window's events into the game's input: keys by name, the mouse as finger 0,
// touches as fingers 1 and up (each finger its own number while it is down, so several hold
// controls at once), a gamepad's stick, triggers and buttons as the driving keys and Escape,
// the window's size as the screen size, and closing the window as quitting. Losing focus or
// going to the background suspends the game and lets go of every finger and the gamepad's keys.
class SdlInput {
 public:
  SdlInput(Runtime& runtime, SDL_Window* window);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void handle(const SDL_Event& event);
  // The window's drawable area changed: the screen the game lays out for.
  void set_screen(glm::ivec2 pixels);
  // Whether the application is away (out of focus, in the background): the game should not run.
  bool suspended() const { return suspended_; }

 private:
  void pointer(int finger, glm::vec2 at, bool down);
  void hold(const char* key, bool held);
  void gamepad_axis(int axis, int value);
  void gamepad_button(int button, bool down);
  void finger_down(std::int64_t device, std::int64_t id, glm::vec2 at);
  void finger_up(std::int64_t device, std::int64_t id, glm::vec2 at);
  void suspend();
  int free_finger() const;

  Runtime& runtime_;
  SDL_Window* window_;
  _SDL_GameController* pad_ = nullptr;
  int steer_ = 0;  // -1, 0, 1 from the stick
  bool forward_ = false;
  bool reverse_ = false;
  bool mouse_down_ = false;
  bool suspended_ = false;
  // The game's finger number of each touch that is down, by touch device and SDL finger id.
  std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_;
};

}  // namespace furrow
