#include "app/game_window.hpp"

#include <SDL2/SDL.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/audio/audio.hpp"
#include "engine/audio/mixer_audio.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/gl_renderer.hpp"
#include "engine/render/rendering.hpp"
#include "engine/ui/sdl_input.hpp"
#include "engine/ui/ui_painter.hpp"

namespace furrow {

GameWindow::GameWindow(const Window::Options& options, const std::filesystem::path& asset_root)
    : window_(std::make_unique<Window>(options)),
      textures_(std::make_unique<GlTextures>()),
      painter_(std::make_unique<UiPainter>(*window_, *textures_, asset_root)) {}

GameWindow::~GameWindow() {
  detach();
}

void GameWindow::attach(Runtime& runtime, bool sound) {
  detach();
  runtime_ = &runtime;
  auto renderer = std::make_unique<GlRenderer>(runtime, *window_, *textures_);
  renderer_ = renderer.get();
  runtime.system<Rendering>().set_backend(std::move(renderer));
  if (sound) {
    if (auto device = MixerAudio::open()) runtime.system<Audio>().set_backend(std::move(device));
  }
  input_ = std::make_unique<SdlInput>(runtime, window_->sdl());
  input_->set_screen(window_->size());
}

void GameWindow::detach() {
  input_.reset();
  runtime_ = nullptr;
  renderer_ = nullptr;
}

void GameWindow::pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) close_requested_ = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
        input_) {
      input_->set_screen(window_->size());
    }
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
      toggle_fullscreen();
      continue;
    }
    if (input_) input_->handle(event);
  }
  // The size can also change without an event reaching us (a resize asked for by the program).
  if (input_) input_->set_screen(window_->size());
}

void GameWindow::toggle_fullscreen() {
  bool full = SDL_GetWindowFlags(window_->sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_->sdl(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GameWindow::paint() {
  if (runtime_) painter_->paint(*runtime_);
}

void GameWindow::paint_error(const std::string& title, const std::string& detail) {
  painter_->paint_error(title, detail);
}

void GameWindow::present() {
  window_->swap();
}

}  // namespace furrow
