#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/runtime.hpp"
#include "engine/engine.hpp"
#include "engine/store/profile_store.hpp"
#include "support/probe.hpp"

namespace furrow::testing {

inline const char* const test_assets = FURROW_TEST_DIR "/assets";

// A fresh game process on the test assets (or others a test names), with the probes registered
// and the log cleared.
class RuntimeFixture : public ::testing::Test {
 protected:
  explicit RuntimeFixture(std::string assets = test_assets) : asset_root(std::move(assets)) {
    relaunch();
  }

  // Ends the current game process and starts a new one on the same store, with a clear log.
  void relaunch() {
    rt.reset();
    register_probes();
    log().clear();
    new_game_process();
  }

  // Ends the current game process and starts a new one on the same store; the log stays.
  void new_game_process() {
    rt.reset();
    rt = std::make_unique<Runtime>(store, asset_root, install_engine);
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) rt->frame(1.0 / 60);
  }

  // Frames of 1/60 s for `seconds` of play, rounded to the nearest frame.
  void play_seconds(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

  void load_now(const std::string& name) {
    rt->load_scene(name);
    rt->load_pending_scene();
  }

  // The journal since the last call.
  std::vector<std::string> take_journal() {
    auto lines = Probe::journal();
    Probe::journal().clear();
    return lines;
  }

  // The text of every log line, of any level.
  static std::vector<std::string> log_texts() {
    std::vector<std::string> texts;
    for (const auto& line : log().lines()) texts.push_back(line.text);
    return texts;
  }

  // How many log lines say exactly `text`.
  static long times_logged(const std::string& text) {
    const auto& lines = log().lines();
    return std::count_if(lines.begin(), lines.end(),
                         [&](const auto& line) { return line.text == text; });
  }

  static std::vector<std::string> lines_of(LogLevel level) {
    std::vector<std::string> texts;
    for (const auto& line : log().lines()) {
      if (line.level == level) texts.push_back(line.text);
    }
    return texts;
  }
  static std::vector<std::string> error_lines() { return lines_of(LogLevel::error); }
  static std::vector<std::string> info_lines() { return lines_of(LogLevel::info); }

  // A new root object with the given own active flag, as a scene would save it.
  ObjectRef make_object(const std::string& name, bool active = true) {
    ObjectRef made = rt->create_object(name);
    made->set_active(active);
    return made;
  }

  ObjectRef object(const std::string& name) {
    ObjectRef found;
    rt->for_each_object([&](GameObject& o) {
      if (!found && o.name() == name) found = o.ref();
    });
    return found;
  }

  template <class T = Probe>
  T& probe(const std::string& name) {
    return object(name)->template require<T>();
  }

  std::string asset_root;  // where this fixture's processes read scenes and resources
  std::shared_ptr<ProfileStore> store = make_memory_store();
  std::unique_ptr<Runtime> rt;
};

}  // namespace furrow::testing
