// The headless game's peak resident memory (goal: under 64 MB): the main menu, mission 2 with
// 40,000 worked-soil pieces, mission 10 and passenger level 5, each played for 10 s of game time.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/gameplay_mission.hpp"

namespace furrow {
namespace {

void play(bench::GameplayMission& game, benchmark::State& state) {
  for (auto _ : state) {
    for (int frame = 0; frame < 600; ++frame) game.rt.frame(1.0 / 60);
  }
  state.counters["peak_mb"] = bench::peak_memory_mb();
}

void headless_main_menu(benchmark::State& state) {
  bench::GameplayMission game(1);
  game.load("MainMenu");
  play(game, state);
}

void headless_mission_2_with_trail(benchmark::State& state) {
  bench::CultivationMission mission;
  mission.lay(40000);
  play(mission, state);
}

void headless_mission_10(benchmark::State& state) {
  bench::GameplayMission mission(10);
  play(mission, state);
}

void headless_passenger_level_5(benchmark::State& state) {
  bench::GameplayMission game(1);
  game.load("5");
  play(game, state);
}

BENCHMARK(headless_main_menu)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(headless_mission_2_with_trail)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(headless_mission_10)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(headless_passenger_level_5)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace furrow

BENCHMARK_MAIN();
