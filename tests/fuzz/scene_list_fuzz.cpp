// A scene list of arbitrary bytes: a runtime is made on it or refused with a DataError.
#include <cstddef>
#include <cstdint>

#include "engine/core/runtime.hpp"
#include "engine/data/field_codec.hpp"
#include "engine/store/profile_store.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace furrow;
  fuzz::register_types();
  const auto assets = fuzz::scratch() / "assets";
  fuzz::write_bytes(assets / "scenes" / "list.json", {reinterpret_cast<const char*>(data), size});
  try {
    Runtime runtime(make_memory_store(), assets, install_engine);
  } catch (const DataError&) {
  }
  fuzz::check(!Runtime::exists(), "a refused runtime stayed current");
  log().clear();
  return 0;
}
