// A scene file of arbitrary bytes, built against the real assets so that its templates resolve:
// it either builds or is refused with a DataError, and a refused file leaves nothing behind.
#include <cstddef>
#include <cstdint>

#include "engine/core/runtime.hpp"
#include "engine/data/field_codec.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/store/profile_store.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace furrow;
  fuzz::register_types();
  static Runtime runtime(make_memory_store(), FURROW_ASSET_DIR, install_engine);
  const auto file = fuzz::scratch() / "scene.json";
  fuzz::write_bytes(file, {reinterpret_cast<const char*>(data), size});
  std::size_t before = 0;
  runtime.for_each_object([&](GameObject&) { ++before; });
  try {
    runtime.discard(build_scene_file(runtime, file));
  } catch (const DataError&) {
  }
  std::size_t after = 0;
  runtime.for_each_object([&](GameObject&) { ++after; });
  fuzz::check(before == after, "a scene file left objects behind");
  log().clear();
  return 0;
}
