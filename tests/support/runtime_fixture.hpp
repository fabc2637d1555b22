#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/runtime.hpp"
#include "engine/engine.hpp"
#include "engine/store/profile_store.hpp"
#include "support/probe.hpp"

namespace furrow::testing {

// A fresh game process on the test assets, with the probes registered and the log cleared.
class RuntimeFixture : public ::testing::Test {
 protected:
  RuntimeFixture() { relaunch(); }

  // Ends the current game process and starts a new one on the same store.
  void relaunch() {
    rt.reset();
    register_probes();
    log().clear();
    rt = std::make_unique<Runtime>(store, FURROW_TEST_DIR "/assets", install_engine);
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) rt->frame(1.0 / 60);
  }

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

  std::vector<std::string> error_lines() const {
    std::vector<std::string> errors;
    for (const auto& line : log().lines()) {
      if (line.level == LogLevel::error) errors.push_back(line.text);
    }
    return errors;
  }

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

  std::shared_ptr<ProfileStore> store = make_memory_store();
  std::unique_ptr<Runtime> rt;
};

}  // namespace furrow::testing
