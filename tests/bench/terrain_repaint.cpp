// Repainting a 1024 × 1024 alpha map of four layers from one layer to another, beside a plain
// copy of the same map, and the whole terrain operation beside the terrain's own read and write.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/engine.hpp"
#include "engine/render/terrain.hpp"
#include "engine/store/profile_store.hpp"
#include "game/missions/tractor/TerrainTextureChanger.hpp"

namespace furrow {
namespace {

constexpr int side = 1024;
constexpr int layers = 4;

AlphaBlock painted_map() {
  AlphaBlock map(side, side, layers);
  for (std::size_t i = 0; i < map.weights.size(); ++i)
    map.weights[i] = static_cast<float>(i % 7) / 7.0f;
  return map;
}

// Bytes of the map handled per second.
void count_map(benchmark::State& state) {
  constexpr std::int64_t map_bytes = std::int64_t{side} * side * layers * sizeof(float);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * map_bytes);
}

void plain_copy(benchmark::State& state) {
  AlphaBlock map = painted_map();
  AlphaBlock copy(side, side, layers);
  for (auto _ : state) {
    copy.weights = map.weights;
    benchmark::DoNotOptimize(copy.weights.data());
    benchmark::ClobberMemory();
  }
  count_map(state);
}
BENCHMARK(plain_copy)->Unit(benchmark::kMillisecond);

void repaint(benchmark::State& state) {
  AlphaBlock map = painted_map();
  for (auto _ : state) {
    game::repaint_alphamap(map, 1, 2);
    benchmark::DoNotOptimize(map.weights.data());
    benchmark::ClobberMemory();
  }
  count_map(state);
}
BENCHMARK(repaint)->Unit(benchmark::kMillisecond);

// A runtime with one terrain carrying the painted map.
struct TerrainScene {
  TerrainScene() : rt(make_memory_store(), FURROW_TEST_DIR "/assets", install_engine) {
    ObjectRef ground = rt.create_object("Terrain");
    terrain = &rt.add_component<Terrain>(*ground);
    terrain->reset_alphamap(side, side, std::vector<float>(layers, 0.25f));
    terrain->set_alphamaps(0, 0, painted_map());
  }
  Runtime rt;
  Terrain* terrain = nullptr;
};

void terrain_read_write(benchmark::State& state) {
  TerrainScene scene;
  for (auto _ : state) {
    AlphaBlock map = scene.terrain->get_alphamaps(0, 0, side, side);
    scene.terrain->set_alphamaps(0, 0, map);
  }
  count_map(state);
}
BENCHMARK(terrain_read_write)->Unit(benchmark::kMillisecond);

void update_terrain_texture(benchmark::State& state) {
  TerrainScene scene;
  for (auto _ : state) game::TerrainTextureChanger::UpdateTerrainTexture(*scene.terrain, 1, 2);
  count_map(state);
}
BENCHMARK(update_terrain_texture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace furrow

BENCHMARK_MAIN();
