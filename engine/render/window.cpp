#include "engine/render/window.hpp"

#include <algorithm>
#include <string>

#include <SDL2/SDL.h>
#include <stb/stb_image_write.h>

#include "engine/render/gl.hpp"

namespace furrow {

namespace {

void request_core_context() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

// SDL falls back to drivers that show nothing when there is no display; those count as none
// unless asked for by name.
bool shows_nothing() {
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return (driver == "offscreen" || driver == "dummy") && !(asked && driver == asked);
}

}  // namespace

Window::Window(const Options& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    throw WindowError(std::string("no display: ") + SDL_GetError());
  }
  if (shows_nothing()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    throw WindowError("no display");
  }
  // Touches come as touches; the mouse is handled on its own.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  request_core_context();
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.size.x, options.size.y,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) throw WindowError(std::string("no window: ") + SDL_GetError());
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    throw WindowError("no OpenGL 3.3 core context: " + why);
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

glm::ivec2 Window::size() const {
  glm::ivec2 pixels;
  SDL_GL_GetDrawableSize(window_, &pixels.x, &pixels.y);
  return pixels;
}

void Window::resize(glm::ivec2 pixels) {
  SDL_SetWindowSize(window_, pixels.x, pixels.y);
}

void Window::swap() {
  SDL_GL_SwapWindow(window_);
}

Picture Window::read_pixels() const {
  Picture picture;
  picture.size = size();
  const auto row = static_cast<std::size_t>(picture.size.x) * 3;
  std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(picture.size.y));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, picture.size.x, picture.size.y, GL_RGB, GL_UNSIGNED_BYTE, flipped.data());
  // GL rows run from the bottom.
  picture.rgb.resize(flipped.size());
  for (int y = 0; y < picture.size.y; ++y) {
    std::copy_n(flipped.begin() + static_cast<std::ptrdiff_t>(row * y), row,
                picture.rgb.begin() + static_cast<std::ptrdiff_t>(row * (picture.size.y - 1 - y)));
  }
  return picture;
}

bool display_available() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  bool real = !shows_nothing();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return real;
}

void write_png(const Picture& picture, const std::string& file) {
  if (!stbi_write_png(file.c_str(), picture.size.x, picture.size.y, 3, picture.rgb.data(),
                      picture.size.x * 3)) {
    throw std::runtime_error("cannot write " + file);
  }
}

}  // namespace furrow
