// A scenario script of arbitrary bytes: it parses or is refused with a ScriptError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/scenario/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    furrow::scenario::parse_script({reinterpret_cast<const char*>(data), size}, "fuzz.play");
  } catch (const furrow::scenario::ScriptError&) {
  }
  return 0;
}
