#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct SDL_Window;

namespace furrow {

// The window could not be opened: no display, or no context of the kind asked for.
class WindowError : public std::runtime_error {
 public:
  explicit WindowError(const std::string& what) : std::runtime_error(what) {}
};

// Pixels read back from the window: rows from the top, RGB.
struct Picture {
  glm::ivec2 size{0, 0};
  std::vector<std::uint8_t> rgb;
};

// The kinds of GL context the game draws in: the desktop's, and the phone's, made through EGL.
enum class GlApi { gl33_core, gles30 };

// The game's window with its GL context, resizable, swapping on vsync.
class Window {
 public:
  struct Options {
    std::string title = "Furrow";
    glm::ivec2 size{1280, 720};
    bool vsync = true;
    GlApi api = GlApi::gl33_core;
  };

  // Opens the window; throws WindowError when there is no display or no suitable context.
  // `started`, when given, runs once SDL's video is up and before the window opens: SDL's start
  // may fork a helper (its D-Bus client), which must not happen while another thread holds an
  // allocator's lock, so work for other threads begins there.
  explicit Window(const Options& options, const std::function<void()>& started = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  void* gl_context() const { return context_; }
  // The drawable area in pixels.
  glm::ivec2 size() const;
  void resize(glm::ivec2 pixels);
  void swap();
  // The back buffer as drawn so far this frame.
  Picture read_pixels() const;

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

// Whether a window can be opened here: a display that SDL's video can reach.
bool display_available();

// Writes the picture as a PNG file; throws std::runtime_error when it cannot be written.
void write_png(const Picture& picture, const std::string& file);

}  // namespace furrow
