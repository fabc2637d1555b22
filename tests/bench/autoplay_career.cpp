// The autopilot's whole run from launch, as `furrow --autoplay all` plays it headless: how many
// seconds of game time it plays per wall-clock second, and how many missions it won.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/autoplay.hpp"
#include "engine/data/registry.hpp"
#include "engine/engine.hpp"
#include "game/game.hpp"

namespace furrow {
namespace {

void WholeAutoplay(benchmark::State& state) {
  static const bool registered = [] {
    register_engine_types(registry());
    game::register_game_types(registry());
    return true;
  }();
  benchmark::DoNotOptimize(registered);
  AutoplayOptions options;
  options.assets = FURROW_ASSET_DIR;
  double game = 0, wall = 0;
  int won = 0, played = 0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    for (const autopilot::MissionRun& run : autoplay_runs(options, [](const auto&) {})) {
      game += run.game_seconds;
      won += run.won ? 1 : 0;
      ++played;
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["game_s"] = game / runs;
  state.counters["wall_s"] = wall / runs;
  state.counters["game_s_per_wall_s"] = game / wall;
  state.counters["won"] = won / runs;
  state.counters["played"] = played / runs;
}
BENCHMARK(WholeAutoplay)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
}  // namespace furrow

BENCHMARK_MAIN();
