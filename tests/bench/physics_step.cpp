// The physics world in the real gameplay scene: the cost of one physics step during the harvest
// mission with all 100 crop pieces standing, and how much faster than real time mission 1 plays
// when it is driven from the start pose to its green cube (no rendering, as in scenario runs).
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "engine/physics/physics.hpp"
#include "engine/store/profile_store.hpp"
#include "game/game.hpp"
#include "game/shell/MainMenu.hpp"

namespace furrow {
namespace {

struct Mission {
  explicit Mission(int number) : rt(make_memory_store(), FURROW_ASSET_DIR) {
    game::register_game_types(registry());
    load("health");  // the launch's start-up check is satisfied here, so it leaves the mission be
    game::MainMenu::levelNo = number;
    load("GamePlay");
    rt.frame(1.0 / 60);
  }
  void load(const char* scene) {
    rt.load_scene(scene);
    rt.load_pending_scene();
  }
  // The object with that name or path ("/Canvas/LevelComplete"), active or not.
  ObjectRef find(const std::string& name) {
    ObjectRef found;
    rt.for_each_object([&](GameObject& o) {
      if (!found && (o.name() == name || o.path() == name)) found = o.ref();
    });
    if (!found.alive()) throw std::runtime_error("no object " + name);
    return found;
  }
  // Runs frames until `done` holds; the simulated seconds it took.
  template <class Done>
  double drive_until(Done done) {
    int frames = 0;
    while (!done()) {
      if (++frames > 60 * 180) throw std::runtime_error("the drive did not get there");
      rt.frame(1.0 / 60);
    }
    return frames / 60.0;
  }

  Runtime rt;
};

void PhysicsStepDuringHarvest(benchmark::State& state) {
  Mission mission(10);
  Physics& physics = mission.rt.system<Physics>();
  for (auto _ : state) physics.on_physics_step(0.02);
}
BENCHMARK(PhysicsStepDuringHarvest)->Unit(benchmark::kMicrosecond);

void MissionOneDrivenToItsEnd(benchmark::State& state) {
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    Mission mission(1);
    auto& input = mission.rt.system<VehicleInput>();
    ObjectRef attached = mission.find("TractorWithCultivator");
    ObjectRef complete = mission.find("/Canvas/LevelComplete");
    auto started = std::chrono::steady_clock::now();
    input.drive_to(mission.find("level_1tag"));
    simulated += mission.drive_until([&] { return attached->active_self(); });
    input.drive_to(mission.find("GreenCube1"));
    simulated += mission.drive_until([&] { return complete->active_self(); });
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
  state.counters["sim_s_per_wall_s"] = simulated / wall;
}
BENCHMARK(MissionOneDrivenToItsEnd)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace furrow

BENCHMARK_MAIN();
