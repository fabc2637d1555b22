/*
 * Shows a game process in an SDL window and drives one turn of its loop at a time. pump delivers
 * the events, and turn advances either the playing video or the game, then paints and presents.
 * attach gives the renderer and the sound device to the runtime and keeps plain pointers to them,
 * so once a runtime is gone, detach must come before the next pump or paint.
 */
#include "app/game_window.hpp"

#include <SDL2/SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <optional>
#include <string>

#include "engine/audio/audio.hpp"
#include "engine/audio/mixer_audio.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/gl_renderer.hpp"
#include "engine/render/rendering.hpp"
#include "engine/ui/sdl_input.hpp"
#include "engine/ui/ui_painter.hpp"

namespace furrow {

// The fonts are set on a thread of their own while the window opens.
GameWindow::GameWindow(const Window::Options& options, const std::filesystem::path& asset_root) {
  // Filled by the callback given to the window, which must have finished when the window's
  // constructor returns, because the painter takes the fonts out right after.
  std::optional<UiFonts> fonts;
  window_ = std::make_unique<Window>(options, [&] { fonts.emplace(asset_root); });
  textures_ = std::make_unique<GlTextures>();
  painter_ = std::make_unique<UiPainter>(*window_, *textures_, std::move(*fonts));
}

GameWindow::~GameWindow() {
  detach();
}

void GameWindow::attach(Runtime& runtime, bool sound) {
  detach();
  runtime_ = &runtime;
  auto renderer = std::make_unique<GlRenderer>(runtime, *window_, *textures_);
  // The plain pointer is taken before ownership moves to the runtime; afterwards the unique_ptr is
  // empty.
  renderer_ = renderer.get();
  runtime.system<Rendering>().set_backend(std::move(renderer));
  if (sound) {
    if (auto device = MixerAudio::open()) {
      sound_ = device.get();
      runtime.system<Audio>().set_backend(std::move(device));
    }
  }
  input_ = std::make_unique<SdlInput>(runtime, window_->sdl());
  input_->set_screen(window_->size());
}

// Destroys only the input. The renderer and the sound device belong to the runtime, so their
// pointers are just cleared; calling this with nothing attached does no harm.
void GameWindow::detach() {
  input_.reset();
  runtime_ = nullptr;
  renderer_ = nullptr;
  sound_ = nullptr;
  sound_suspended_ = false;
}

bool GameWindow::suspended() const {
  return video_.playing() || (input_ && input_->suspended());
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
    if (video_.playing()) video_event(event);
    // While a video plays, only window and quit events go on to the input, so it can still follow
    // changes of focus.
    if (input_ && (!video_.playing() || event.type == SDL_WINDOWEVENT || event.type == SDL_QUIT)) {
      input_->handle(event);
    }
  }
  // The size can also change without an event reaching us (a resize asked for by the program).
  if (input_) input_->set_screen(window_->size());
  // The device is told only when the state changes, not on every pump. A starting or ending video
  // counts as a change, as focus does.
  if (sound_ && suspended() != sound_suspended_) {
    sound_suspended_ = suspended();
    sound_->suspend(sound_suspended_);
  }
}

// A playing video takes the taps and the back key; the game hears none of them.
void GameWindow::video_event(const SDL_Event& event) {
  glm::ivec2 points;
  SDL_GetWindowSize(window_->sdl(), &points.x, &points.y);
  // SDL can report one touch both as a finger and as a mouse event; skipping the made-up one of
  // each kind keeps it a single tap. Mouse positions are divided by the window's size, so x = 200
  // in a width of 800 gives 0.25, while finger positions already come as fractions.
  if (event.type == SDL_MOUSEBUTTONDOWN && event.button.which != SDL_TOUCH_MOUSEID) {
    video_.tap({static_cast<float>(event.button.x) / static_cast<float>(std::max(points.x, 1)),
                static_cast<float>(event.button.y) / static_cast<float>(std::max(points.y, 1))});
  } else if (event.type == SDL_FINGERDOWN && event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
    video_.tap({event.tfinger.x, event.tfinger.y});
  } else if (event.type == SDL_KEYDOWN &&
             (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
    video_.back();
  }
}

GameWindow::Turn GameWindow::turn(Runtime& runtime, double seconds) {
  // The video must be asked about first: suspended() is also true while one plays, and testing
  // that first would return before the video could advance.
  if (video_.playing()) {
    video_.advance(seconds);
    paint();
    present();
    return Turn::video;
  }
  if (suspended()) return Turn::away;
  runtime.frame(seconds);
  paint();
  present();
  return Turn::frame;
}

void GameWindow::paint_video() {
  // Both back ends must start their frame before ImGui does, and the draw data exists only after
  // Render.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  ImDrawList* list = ImGui::GetForegroundDrawList();
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  auto at = [&](float x, float y) { return ImVec2(x * size.x, y * size.y); };
  auto centred = [&](const std::string& text, float y, float pixels, ImU32 colour) {
    ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(pixels, FLT_MAX, 0, text.c_str());
    list->AddText(ImGui::GetFont(), pixels, ImVec2((size.x - extent.x) / 2, y * size.y), colour,
                  text.c_str());
  };
  list->AddRectFilled(at(0, 0), at(1, 1), IM_COL32(12, 16, 28, 255));
  // Sizes follow the shorter side, so they fit in either orientation: at 800 by 600 the caption is
  // 30 pixels high and the countdown 150.
  const float unit = std::min(size.x, size.y);
  if (video_.playing()) {
    centred(video_.caption(), 0.3f, unit * 0.05f, IM_COL32(230, 230, 230, 255));
    centred(std::to_string(video_.countdown()), 0.42f, unit * 0.25f, IM_COL32(255, 210, 60, 255));
    const Rect& close = StandInVideo::close_button;
    ImVec2 lo = at(close.x, close.y);
    ImVec2 hi = at(close.x + close.width, close.y + close.height);
    ImVec2 centre((lo.x + hi.x) / 2, (lo.y + hi.y) / 2);
    float radius = std::min(hi.x - lo.x, hi.y - lo.y) / 2;
    list->AddCircleFilled(centre, radius, IM_COL32(60, 60, 70, 255));
    float arm = radius * 0.45f;
    list->AddLine({centre.x - arm, centre.y - arm}, {centre.x + arm, centre.y + arm},
                  IM_COL32(255, 255, 255, 255), radius * 0.15f);
    list->AddLine({centre.x - arm, centre.y + arm}, {centre.x + arm, centre.y - arm},
                  IM_COL32(255, 255, 255, 255), radius * 0.15f);
  }
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void GameWindow::toggle_fullscreen() {
  bool full = SDL_GetWindowFlags(window_->sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Full screen here covers the desktop at its present resolution, without a change of display
  // mode; 0 goes back to a window.
  SDL_SetWindowFullscreen(window_->sdl(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// With no video playing and nothing attached, this paints nothing.
void GameWindow::paint(const std::vector<std::string>& overlay) {
  if (video_.playing()) {
    paint_video();
  } else if (runtime_) {
    painter_->paint(*runtime_, overlay);
  }
}

void GameWindow::paint_error(const std::string& title, const std::string& detail) {
  painter_->paint_error(title, detail);
}

void GameWindow::present() {
  window_->swap();
}

}  // namespace furrow
