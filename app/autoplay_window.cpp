/*
 * Plays the autopilot's run in a visible window at play speed. It fills two callbacks of the
 * options and hands them to run_autoplay: the first ties the new game process to the window, the
 * second reads the window's events after each frame, paints and presents it, and waits for the
 * next deadline.
 */
#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/autopilot/screen_player.hpp"
#include "app/autoplay.hpp"
#include "app/game_window.hpp"
#include "engine/core/runtime.hpp"
#include "engine/platform/platform.hpp"

namespace furrow {

int run_autoplay_windowed(AutoplayOptions options, glm::ivec2 size, std::ostream& out) {
  Window::Options window_options;
  window_options.title = "Furrow: autopilot";
  window_options.size = size;
  GameWindow window(window_options, options.assets);
  using Clock = std::chrono::steady_clock;
  const auto frame_time = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(autopilot::ScreenPlayer::frame_seconds));
  Clock::time_point next = Clock::now();
  options.on_launch = [&](Runtime& runtime) {
    window.attach(runtime);
    runtime.system<Platform>().set_screen_size(window.window().size());
  };
  // Each frame is shown, then waited out, so the run plays at the speed a player would see it.
  options.after_frame = [&](Runtime&) {
    window.pump();
    if (window.close_requested()) throw std::runtime_error("the window was closed");
    window.paint();
    window.present();
    next += frame_time;
    // A late frame moves the deadline to now, so the run goes on at its normal pace instead of
    // rushing frames to catch up.
    if (next < Clock::now()) next = Clock::now();
    std::this_thread::sleep_until(next);
  };
  const int code = run_autoplay(options, out);
  window.detach();
  return code;
}

}  // namespace furrow
