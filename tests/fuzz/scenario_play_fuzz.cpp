// A scenario script of arbitrary bytes, played headless against the real assets: whatever it
// does, the run ends with an exit code. Scripts asking for long play are skipped, as the fuzzer
// would only wait on them.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>
#include <variant>

#include "app/scenario/runner.hpp"
#include "app/scenario/script.hpp"
#include "engine/core/log.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace {

constexpr double longest_play_seconds = 20;
constexpr double frame_seconds = 1.0 / 60;

// The game time a script asks for, at 60 frames a second.
double play_seconds(const furrow::scenario::Script& script) {
  using namespace furrow::scenario;
  double seconds = 0;
  for (const auto& command : script.commands) {
    if (const auto* frames = std::get_if<Frames>(&command.action))
      seconds += frames->count * frame_seconds;
    if (const auto* wait = std::get_if<Seconds>(&command.action)) seconds += wait->seconds;
    if (const auto* within = std::get_if<Within>(&command.action)) seconds += within->seconds;
    // Driving to a place takes as long as the way there: counted as long play.
    if (std::holds_alternative<DriveTo>(command.action)) seconds += longest_play_seconds;
  }
  return seconds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace furrow;
  fuzz::register_types();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto script = scenario::parse_script(text, "fuzz.play");
    if (!(play_seconds(script) <= longest_play_seconds)) return -1;
  } catch (const scenario::ScriptError&) {
    return -1;  // the parser's own target covers refused scripts
  }
  scenario::RunOptions options;
  options.script = fuzz::scratch() / "fuzz.play";
  options.assets = FURROW_ASSET_DIR;
  fuzz::write_bytes(options.script, text);
  std::ostringstream out;
  const int code = scenario::run_scenario(options, out);
  fuzz::check(code >= 0 && code <= 2, "a scenario ended with an unknown exit code");
  furrow::log().clear();
  return 0;
}
