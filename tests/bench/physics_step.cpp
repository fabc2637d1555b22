// The physics world in the real gameplay scene: the cost of one physics step during the harvest
// mission with all 100 crop pieces standing, and how much faster than real time mission 1 plays
// when it is driven from the start pose to its green cube (no rendering, as in scenario runs).
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>

#include "bench/gameplay_mission.hpp"
#include "engine/physics/physics.hpp"

namespace furrow {
namespace {

// Runs frames until `done` holds; the simulated seconds it took.
template <class Done>
double drive_until(Runtime& rt, Done done) {
  int frames = 0;
  while (!done()) {
    if (++frames > 60 * 180) throw std::runtime_error("the drive did not get there");
    rt.frame(1.0 / 60);
  }
  return frames / 60.0;
}

void PhysicsStepDuringHarvest(benchmark::State& state) {
  bench::GameplayMission mission(10);
  Physics& physics = mission.rt.system<Physics>();
  for (auto _ : state) physics.on_physics_step(0.02);
}
BENCHMARK(PhysicsStepDuringHarvest)->Unit(benchmark::kMicrosecond);

void MissionOneDrivenToItsEnd(benchmark::State& state) {
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    bench::GameplayMission mission(1);
    auto& input = mission.rt.system<VehicleInput>();
    ObjectRef attached = mission.find("TractorWithCultivator");
    ObjectRef complete = mission.find("/Canvas/LevelComplete");
    auto started = std::chrono::steady_clock::now();
    input.drive_to(mission.find("level_1tag"));
    simulated += drive_until(mission.rt, [&] { return attached->active_self(); });
    input.drive_to(mission.find("GreenCube1"));
    simulated += drive_until(mission.rt, [&] { return complete->active_self(); });
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
  state.counters["sim_s_per_wall_s"] = simulated / wall;
}
BENCHMARK(MissionOneDrivenToItsEnd)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace furrow

BENCHMARK_MAIN();
