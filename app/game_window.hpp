#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/stand_in_video.hpp"
#include "engine/render/gl_textures.hpp"
#include "engine/render/window.hpp"

union SDL_Event;

namespace furrow {

class GlRenderer;
class MixerAudio;
class Runtime;
class SdlInput;
class UiPainter;

// A game process shown in a window: the window's events feed the game's input, the scene is
// drawn by the GL renderer, the canvases and GUI pass by the UI painter, and sound goes to the
// device when there is one. Game processes come and go (a relaunch makes a new one); the window,
// its textures and fonts stay.
class GameWindow {
 public:
  // Throws WindowError when no window can be opened.
  GameWindow(const Window::Options& options, const std::filesystem::path& asset_root);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Shows `runtime` from its next frame on: its renderer and sound move to the window's, and
  // its screen takes the window's size. `sound` false keeps it silent.
  void attach(Runtime& runtime, bool sound = true);
  // Stops feeding the attached game; its GL back end stays with it until it goes, which must be
  // before the window goes.
  void detach();
  // Delivers the window's pending events to the attached game; F11 switches full screen.
  // Losing focus suspends the game (its sound holds) until focus comes back.
  void pump();
  // Whether the game is suspended: its frames should not run, so its time stands still.
  // It is while a stand-in video plays, too, as a phone's video covers the game.
  bool suspended() const;
  // The phone-like run's rewarded video: while it plays, taps and the back key go to it.
  StandInVideo& video() { return video_; }
  // What one turn of the window's loop did.
  enum class Turn { frame, video, away };
  // One turn of the loop, `seconds` of real time since the last: a playing stand-in video plays
  // on and shows; a suspended game runs nothing, so its time and sound stand still; else the
  // game runs a frame and shows it.
  Turn turn(Runtime& runtime, double seconds);
  // Paints the canvases and GUI pass of the frame just run over the scene it drew, and the
  // overlay's lines over them; or the stand-in video while one plays.
  void paint(const std::vector<std::string>& overlay = {});
  // Paints a screen that says the game cannot start and why, in place of a game.
  void paint_error(const std::string& title, const std::string& detail);
  // True once the player has closed the window (seen by `pump`).
  bool close_requested() const { return close_requested_; }
  // Shows the painted frame.
  void present();

  Window& window() { return *window_; }
  const UiPainter& painter() const { return *painter_; }
  // The last frame's renderer figures; null when nothing is attached.
  const GlRenderer* renderer() const { return renderer_; }

 private:
  void toggle_fullscreen();
  void video_event(const SDL_Event& event);
  void paint_video();

  std::unique_ptr<Window> window_;
  std::unique_ptr<GlTextures> textures_;
  std::unique_ptr<UiPainter> painter_;
  std::unique_ptr<SdlInput> input_;
  Runtime* runtime_ = nullptr;
  GlRenderer* renderer_ = nullptr;
  MixerAudio* sound_ = nullptr;  // the attached game's sound device, when it has one
  bool sound_suspended_ = false;
  StandInVideo video_;
  bool close_requested_ = false;
};

}  // namespace furrow
