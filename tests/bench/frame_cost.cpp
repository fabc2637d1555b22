// Frame cost of the runtime: 10,000 behaviours with a frame hook, then the same with 100,000
// inactive objects beside them, and the time to load a 5,000-object scene file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/engine.hpp"
#include "engine/store/profile_store.hpp"

namespace furrow {
namespace {

// Both benchmarks measure the engine through a behaviour whose hook does almost nothing, so the
// figures show the engine's overhead rather than the hook's work. Spinner is registered before
// each Runtime is built, since the scene file refers to it only by its type name. For the frame
// cost, populate fills the runtime in code and the loop runs frames; for loading, write_big_scene
// produces the JSON once and the loop builds, awakens and destroys its objects.
class Spinner : public Behaviour {
  FURROW_COMPONENT(Spinner)
 public:
  int turns = 0;
  void on_frame() override { ++turns; }
  static void describe(ClassInfo<Spinner>& c) { c.field("turns", &Spinner::turns); }
};

constexpr int hooked_behaviours = 10000;

void populate(Runtime& rt, int inactive_objects) {
  for (int i = 0; i < hooked_behaviours; ++i) {
    rt.add_component<Spinner>(*rt.create_object("Spinner"));
  }
  // The idle objects go under a parent that is already switched off, so one flag keeps the whole
  // group inactive.
  ObjectRef hidden = rt.create_object("Hidden");
  hidden->set_active(false);
  for (int i = 0; i < inactive_objects; ++i) {
    rt.add_component<Spinner>(*rt.create_object("Idle", hidden));
  }
  // One frame runs here, untimed, so that first-frame work stays out of the measured loop.
  rt.frame(1.0 / 60);
}

void frame_cost(benchmark::State& state) {
  registry().add<Spinner>();
  Runtime rt(make_memory_store(), FURROW_TEST_DIR "/assets", install_engine);
  populate(rt, static_cast<int>(state.range(0)));
  for (auto _ : state) rt.frame(1.0 / 60);
  // Rate and invert together give seconds per hook: a frame of 50 µs over 10,000 hooks comes out
  // as 5 ns.
  state.counters["ns_per_hook"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * hooked_behaviours,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(frame_cost)->ArgName("inactive")->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Writes a scene of `count` objects (a tree of panels with a behaviour each) to a temp file.
std::filesystem::path write_big_scene(int count) {
  nlohmann::json objects = nlohmann::json::array();
  // Each group is one parent and nine children, so 5000 gives 500 groups; a count that is not a
  // multiple of ten is rounded down.
  for (int group = 0; group < count / 10; ++group) {
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < 9; ++i) {
      children.push_back({{"name", "Piece" + std::to_string(i)},
                          {"position", {i, 0, group}},
                          {"components", {{{"type", "Spinner"}, {"turns", i}}}}});
    }
    objects.push_back({{"id", "g" + std::to_string(group)},
                       {"name", "Group"},
                       {"tag", "Crop"},
                       {"children", children},
                       {"components", {{{"type", "Spinner"}}}}});
  }
  auto file = std::filesystem::temp_directory_path() / "furrow_bench_scene.json";
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(file) << nlohmann::json{{"objects", objects}}.dump();
  return file;
}

void load_scene_file(benchmark::State& state) {
  registry().add<Spinner>();
  auto file = write_big_scene(static_cast<int>(state.range(0)));
  Runtime rt(make_memory_store(), FURROW_TEST_DIR "/assets", install_engine);
  for (auto _ : state) {
    auto roots = build_scene_file(rt, file);
    rt.awaken(roots);
    // Destroying the objects is left out of the timing, and keeps them from piling up between
    // iterations.
    state.PauseTiming();
    for (const auto& root : roots) rt.destroy(root);
    state.ResumeTiming();
  }
  std::filesystem::remove(file);
}
BENCHMARK(load_scene_file)->ArgName("objects")->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace furrow

BENCHMARK_MAIN();
