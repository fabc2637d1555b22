// Frame cost while the cultivator lays its worked-soil trail, one piece a frame, beside
// 0, 10,000 and 40,000 pieces already laid: the pieces need no work of their own each frame.
#include <benchmark/benchmark.h>

#include "engine/physics/colliders.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/store/profile_store.hpp"
#include "game/game.hpp"
#include "game/missions/tractor/GasButton.hpp"
#include "game/missions/tractor/LandCultivateByIn.hpp"

namespace furrow {
namespace {

// A field with the tractor working inside it, as in the cultivation mission.
struct TrailScene {
  TrailScene() : rt(make_memory_store(), FURROW_TEST_DIR "/assets") {
    game::register_game_types(registry());
    ObjectRef field = rt.create_object("Field");
    rt.add_component<BoxCollider>(*field).set_size({400, 10, 400});
    ObjectRef tractor = rt.create_object("Tractor");
    ObjectRef marker = rt.create_object("Invisible_Cube", tractor);
    ObjectRef piece = rt.create_object("WorkedSoil");
    piece->set_position({0, -100, 0});
    rt.add_component<MeshRenderer>(*piece);
    ObjectRef spawner = rt.create_object("Spawner");
    spawner->set_active(false);
    trail = &rt.add_component<game::LandCultivateByIn>(*spawner);
    trail->field = field;
    trail->tractor = tractor;
    trail->Invisible_Cube = marker;
    trail->pieceTemplate = piece;
    spawner->set_active(true);
    game::GasButton::Swap = true;
  }
  void lay(int pieces) {
    while (trail->c < pieces) rt.frame(1.0 / 60);
  }
  Runtime rt;
  game::LandCultivateByIn* trail = nullptr;
};

void trail_frame(benchmark::State& state) {
  TrailScene scene;
  scene.lay(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.rt.frame(1.0 / 60);
  state.counters["pieces"] = scene.trail->c;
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
