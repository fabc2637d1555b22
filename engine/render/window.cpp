/*
 * Opens an SDL window with an OpenGL context, shows and reads back its picture, and writes
 * pictures as PNG files. The constructor works in a fixed order: start video, turn away drivers
 * that show nothing, call `started`, set the context attributes, then make the window and its
 * context. A step that fails there throws WindowError. The drawing and read-back calls work on the
 * context the constructor made current.
 */
#include "engine/render/window.hpp"

#include <algorithm>
#include <string>

#include <SDL2/SDL.h>
#include <stb/stb_image_write.h>

#include "engine/render/gl.hpp"

namespace furrow {

namespace {

// Must run before the window is created, since SDL chooses the window's pixel format from these
// attributes.
void request_context(GlApi api) {
  if (api == GlApi::gles30) {
    // As on the phone: an OpenGL ES 3.0 context made through EGL (SDL would use GLX on X11).
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

// SDL falls back to drivers that show nothing when there is no display; those count as none
// unless asked for by name.
bool shows_nothing() {
  // The driver is null until video is started, and the empty name then counts as a real one, so
  // callers start video first. "dummy" is refused by default but accepted when SDL_VIDEODRIVER is
  // "dummy".
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return (driver == "offscreen" || driver == "dummy") && !(asked && driver == asked);
}

}  // namespace

Window::Window(const Options& options, const std::function<void()>& started) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    throw WindowError(std::string("no display: ") + SDL_GetError());
  }
  if (shows_nothing()) {
    // The destructor does not run when a constructor throws, so the subsystems are given back
    // here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    throw WindowError("no display");
  }
  if (started) started();
  // Touches come as touches; the mouse is handled on its own.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  request_context(options.api);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.size.x, options.size.y,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) throw WindowError(std::string("no window: ") + SDL_GetError());
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    // Copied before the window is destroyed, as further SDL calls may replace the error text.
    std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    const char* kind = options.api == GlApi::gles30 ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
    throw WindowError(std::string("no ") + kind + " context: " + why);
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
}

Window::~Window() {
  // The context goes before the window it was made for.
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

glm::ivec2 Window::size() const {
  glm::ivec2 pixels;
  // On high-density screens the drawable can have more pixels than the window has units;
  // read_pixels needs the pixel count.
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
  const auto width = static_cast<std::size_t>(picture.size.x);
  const auto height = static_cast<std::size_t>(picture.size.y);
  // RGBA is the one read-back format GLES 3.0 promises everywhere.
  std::vector<std::uint8_t> rgba(width * height * 4);
  // Rows are packed without padding, as the offsets below assume.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Reads the picture not yet shown, so call this after drawing and before swap, which leaves the
  // back buffer undefined.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, picture.size.x, picture.size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL rows run from the bottom.
  picture.rgb.resize(width * height * 3);
  for (std::size_t y = 0; y < height; ++y) {
    // In a picture 3 rows high, output row 0 comes from GL row 2. Alpha is dropped as each pixel
    // is copied.
    const std::uint8_t* from = rgba.data() + (height - 1 - y) * width * 4;
    std::uint8_t* to = picture.rgb.data() + y * width * 3;
    for (std::size_t x = 0; x < width; ++x) std::copy_n(from + x * 4, 3, to + x * 3);
  }
  return picture;
}

bool display_available() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // Asked while video is still running, because the driver's name is gone after quitting. SDL
  // counts subsystem starts, so this pair leaves an open window's video running.
  bool real = !shows_nothing();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return real;
}

void write_png(const Picture& picture, const std::string& file) {
  // The last argument is the bytes per row, three for each pixel with no padding, as read_pixels
  // lays them out.
  if (!stbi_write_png(file.c_str(), picture.size.x, picture.size.y, 3, picture.rgb.data(),
                      picture.size.x * 3)) {
    throw std::runtime_error("cannot write " + file);
  }
}

}  // namespace furrow
