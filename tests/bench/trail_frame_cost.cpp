// Frame cost of the gameplay scene in the cultivation mission while the worked-soil trail is laid,
// one piece a frame, beside 0, 10,000 and 40,000 pieces already laid: the pieces need no work of
// their own each frame.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "engine/physics/colliders.hpp"
#include "engine/store/profile_store.hpp"
#include "game/game.hpp"
#include "game/missions/tractor/GasButton.hpp"
#include "game/missions/tractor/LandCultivateByIn.hpp"
#include "game/shell/MainMenu.hpp"

namespace furrow {
namespace {

// The real gameplay scene in mission 2, with the tractor working inside the field.
struct CultivationMission {
  CultivationMission() : rt(make_memory_store(), FURROW_ASSET_DIR) {
    game::register_game_types(registry());
    load("health");  // the launch's start-up check is satisfied here, so it leaves the mission be
    game::MainMenu::levelNo = 2;
    load("GamePlay");
    rt.frame(1.0 / 60);
    for (Behaviour* spawner : rt.behaviours_of("LandCultivateByIn")) {
      if (spawner->is_active_and_enabled()) trail = static_cast<game::LandCultivateByIn*>(spawner);
    }
    trail->tractor->set_position(trail->field->require<BoxCollider>().world_bounds().center());
    game::GasButton::Swap = true;
    // The mission clock would end the mission long before 40,000 pieces are laid.
    for (Behaviour* clock : rt.behaviours_of("TimerTest")) clock->set_enabled(false);
  }
  void load(const char* scene) {
    rt.load_scene(scene);
    rt.load_pending_scene();
  }
  void lay(int pieces) {
    for (int frames = 0; trail->c < pieces; ++frames) {
      if (frames > 2 * pieces + 600) throw std::runtime_error("the trail is not being laid");
      rt.frame(1.0 / 60);
    }
  }
  Runtime rt;
  game::LandCultivateByIn* trail = nullptr;
};

void trail_frame(benchmark::State& state) {
  CultivationMission mission;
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
