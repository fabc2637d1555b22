// Frame cost of the gameplay scene in the cultivation mission while the worked-soil trail is laid,
// one piece a frame, beside 0, 10,000 and 40,000 pieces already laid: the pieces need no work of
// their own each frame.
#include <benchmark/benchmark.h>

#include "bench/gameplay_mission.hpp"

namespace furrow {
namespace {

void trail_frame(benchmark::State& state) {
  bench::CultivationMission mission;
  mission.lay(static_cast<int>(state.range(0)));
  for (auto _ : state) mission.rt.frame(1.0 / 60);
  state.counters["pieces"] = mission.trail->c;
}
BENCHMARK(trail_frame)
    ->ArgName("pieces")
    ->Arg(0)
    ->Arg(10000)
    ->Arg(40000)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace furrow

BENCHMARK_MAIN();
