// Windowed frame cost, run under Xvfb (xvfb-run -a -s "-screen 0 1280x720x24" bench_render_frame):
// - each scene's whole frame (input, the game's frame, the GL scene, the UI, the swap) at
//   1280 × 720 and default quality, as median and 99th percentile over 600 frames, with the
//   scene's peak resident memory: an empty scene that only clears and draws a canvas (the floor
//   to compare against), the main menu, mission 2 with 0 and 40,000 worked-soil pieces spread
//   over the field (and as a player starts it, the whole field ahead), mission 10 (crop and
//   harvester), passenger level 5;
// - mission 2's frame with 0, 10,000 and 40,000 pieces laid in one place or spread, and the
//   time to leave it for the menu;
// - the time from launch (window, fonts, game process) to the first frame on screen and to the
//   main menu's first frame, and from the main menu's mission button to the mission's first
//   frame.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_window.hpp"
#include "bench/gameplay_mission.hpp"
#include "engine/engine.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/gl_renderer.hpp"
#include "engine/store/profile_store.hpp"
#include "engine/ui/canvas.hpp"
#include "game/game.hpp"

namespace furrow {
namespace {

using Clock = std::chrono::steady_clock;

double milliseconds_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Where the tractor stands at `frame` when it drives the field row by row, 0.1 m a frame, as a
// player working it over and over does.
glm::vec3 row_point(const Bounds& field, int frame) {
  const float step = 0.1f;
  const float margin = 1;
  float length = field.size().z - 2 * margin;
  auto per_row = static_cast<int>(length / step);
  int row = frame / per_row % static_cast<int>((field.size().x - 2 * margin) / 2);
  float along = static_cast<float>(frame % per_row) * step;
  if (row % 2) along = length - along;
  return {field.min.x + margin + 2.0f * static_cast<float>(row), field.min.y,
          field.min.z + margin + along};
}

// Lays the trail with the tractor standing still, or (`spread`) driving the field row by row.
void lay(bench::CultivationMission& mission, int pieces, bool spread) {
  if (!spread) return mission.lay(pieces);
  Bounds field = mission.field();
  mission.lay(pieces,
              [&](int frame) { mission.trail->tractor->set_position(row_point(field, frame)); });
}

// CPU time of the whole process, every thread's (the GL's own threads shade the pixels).
double process_cpu_ms(int who = RUSAGE_SELF) {
  rusage usage{};
  getrusage(who, &usage);
  auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
  };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void reset_peak_memory() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

// Median and 99th percentile of `frames` frames shown by `show`, with the peak memory since the
// scene was opened (`opened` ran after the reset).
void report_frames(benchmark::State& state, const std::function<void()>& show, int frames) {
  std::vector<double> times;
  const double cpu_before = process_cpu_ms();
  const double main_before = process_cpu_ms(RUSAGE_THREAD);
  for (auto _ : state) {
    for (int i = 0; i < frames; ++i) {
      auto start = Clock::now();
      show();
      times.push_back(milliseconds_since(start));
    }
  }
  state.counters["cpu_ms"] = (process_cpu_ms() - cpu_before) / static_cast<double>(times.size());
  state.counters["main_cpu_ms"] =
      (process_cpu_ms(RUSAGE_THREAD) - main_before) / static_cast<double>(times.size());
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
  state.counters["peak_mb"] = bench::peak_memory_mb();
}

GameWindow& shared_window() {
  static GameWindow window(Window::Options{"Furrow", {1280, 720}, false}, FURROW_ASSET_DIR);
  return window;
}

// Launch as a player does, timed once: the window and its fonts, the game process, the first
// frame on screen (the health notice), then frames of 1/60 s until the main menu's first frame
// (the notice stays 3 s of game time; the figure is the work, not that wait); then from the
// mission button to the mission's first frame, in the same fresh process as a player's.
void launch_to_main_menu(benchmark::State& state) {
  for (auto _ : state) {
    auto start = Clock::now();
    GameWindow window(Window::Options{"Furrow", {1280, 720}, false}, FURROW_ASSET_DIR);
    game::register_game_types(registry());
    Runtime rt(make_memory_store(), FURROW_ASSET_DIR, install_engine);
    window.attach(rt, false);
    rt.start();
    auto show = [&] {
      window.pump();
      rt.frame(1.0 / 60);
      window.paint();
      window.present();
    };
    show();
    state.counters["first_frame_ms"] = milliseconds_since(start);
    int frames = 1;
    while (rt.scene_name() != "MainMenu") {
      show();
      if (++frames > 600) throw std::runtime_error("the main menu never opened");
    }
    state.counters["main_menu_ms"] = milliseconds_since(start);
    state.counters["frames_before_menu"] = frames;
    // Then, after a second on the menu, the mission button: the mission's load and first frame.
    for (int i = 0; i < 60; ++i) show();
    game::MainMenu::levelNo = 2;
    auto tapped = Clock::now();
    rt.load_scene("GamePlay");
    rt.load_pending_scene();
    state.counters["mission_load_ms"] = milliseconds_since(tapped);
    show();
    state.counters["mission_first_frame_ms"] = milliseconds_since(tapped);
    window.detach();
  }
}
// First, before the mission's window exists: one window at a time.
BENCHMARK(launch_to_main_menu)->Iterations(1)->Unit(benchmark::kMillisecond);

void windowed_mission_frame(benchmark::State& state) {
  GameWindow& window = shared_window();
  bench::CultivationMission mission;
  lay(mission, static_cast<int>(state.range(0)), state.range(1) != 0);
  window.attach(mission.rt, false);
  for (auto _ : state) {
    window.pump();
    mission.rt.frame(1.0 / 60);
    window.paint();
    window.present();
  }
  state.counters["pieces"] = mission.trail->c;
  state.counters["batches"] = static_cast<double>(window.renderer()->stats().batches);
  state.counters["renderers"] = static_cast<double>(window.renderer()->stats().renderers);
  state.counters["drawn"] = static_cast<double>(window.renderer()->stats().pieces_drawn);
  // Leaving the mission for the menu unloads every piece.
  auto leave = Clock::now();
  mission.load("MainMenu");
  state.counters["leave_ms"] = milliseconds_since(leave);
  window.detach();
}
BENCHMARK(windowed_mission_frame)
    ->ArgNames({"pieces", "spread"})
    ->Args({0, 0})
    ->Args({10000, 0})
    ->Args({40000, 0})
    ->Args({10000, 1})
    ->Args({40000, 1})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// The median of `times`, which it sorts.
double median_of(std::vector<double>& times) {
  std::sort(times.begin(), times.end());
  return times.empty() ? 0 : times[times.size() / 2];
}

// One scene of the game shown in the shared window, frame after frame, with the median of each
// part of the frame: the game's frame (`game_ms`, of which `draw_ms` sends the scene to the GL),
// the UI (`ui_ms`) and the swap (`present_ms`, where the GL finishes drawing the picture).
void show_scene(benchmark::State& state, bench::GameplayMission& game) {
  GameWindow& window = shared_window();
  window.attach(game.rt, false);
  std::vector<double> game_ms, draw_ms, ui_ms, present_ms;
  report_frames(
      state,
      [&] {
        window.pump();
        auto start = Clock::now();
        game.rt.frame(1.0 / 60);
        game_ms.push_back(milliseconds_since(start));
        draw_ms.push_back(window.renderer()->stats().draw_seconds * 1000);
        start = Clock::now();
        window.paint();
        ui_ms.push_back(milliseconds_since(start));
        start = Clock::now();
        window.present();
        present_ms.push_back(milliseconds_since(start));
      },
      600);
  state.counters["game_ms"] = median_of(game_ms);
  state.counters["draw_ms"] = median_of(draw_ms);
  state.counters["ui_ms"] = median_of(ui_ms);
  state.counters["present_ms"] = median_of(present_ms);
  state.counters["draw_calls"] = static_cast<double>(window.renderer()->stats().draw_calls);
  state.counters["triangles"] = static_cast<double>(window.renderer()->stats().triangles);
  window.detach();
}

// The floor: a scene with no camera (the renderer only clears) and one canvas with a label.
void floor_frame(benchmark::State& state) {
  reset_peak_memory();
  bench::GameplayMission game(1);
  const std::vector<ObjectRef> everything = game.rt.roots();
  for (ObjectRef root : everything) game.rt.destroy(root);
  game.rt.frame(1.0 / 60);
  ObjectRef canvas = game.rt.create_object("Canvas");
  game.rt.add_component<Canvas>(*canvas);
  ObjectRef text = game.rt.create_object("Text", canvas);
  game.rt.add_component<RectTransform>(*text);
  game.rt.add_component<Label>(*text).set_text("Furrow");
  show_scene(state, game);
}

// A scene of the list by name: the main menu, a passenger level.
void scene_frame(benchmark::State& state, const char* scene) {
  reset_peak_memory();
  bench::GameplayMission game(1);
  game.load(scene);
  show_scene(state, game);
}

// Mission 2 as a player starts it: the tractor on the farm road, the whole field ahead.
void mission_2_start(benchmark::State& state) {
  reset_peak_memory();
  bench::GameplayMission mission(2);
  show_scene(state, mission);
}

void mission_2_frame(benchmark::State& state) {
  reset_peak_memory();
  bench::CultivationMission mission;
  lay(mission, static_cast<int>(state.range(0)), true);
  state.counters["pieces"] = mission.trail->c;
  show_scene(state, mission);
}

// Mission 2 at a lower quality level: the same scene without the effects.
void mission_2_at_quality(benchmark::State& state) {
  reset_peak_memory();
  bench::CultivationMission mission;
  mission.rt.system<Platform>().set_quality_level(static_cast<int>(state.range(0)));
  show_scene(state, mission);
}

void mission_10_frame(benchmark::State& state) {
  reset_peak_memory();
  bench::GameplayMission mission(10);
  show_scene(state, mission);
}

BENCHMARK(floor_frame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(scene_frame, main_menu, "MainMenu")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(mission_2_start)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(mission_2_frame)
    ->ArgName("pieces")
    ->Arg(0)
    ->Arg(40000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(mission_2_at_quality)
    ->ArgName("quality")
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(mission_10_frame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(scene_frame, passenger_level_5, "5")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace furrow

BENCHMARK_MAIN();
