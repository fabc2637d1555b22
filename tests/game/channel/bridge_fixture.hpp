#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/registry.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/platform/host_activity.hpp"
#include "engine/platform/platform.hpp"
#include "game/channel/Constant.hpp"
#include "game/channel/RewardNode.hpp"
#include "game/game_fixture.hpp"

namespace furrow::game {

// The bridge's three ways of answering.
enum class Mode { test, off_android, android };

inline const char* mode_name(Mode mode) {
  switch (mode) {
    case Mode::test:
      return "test";
    case Mode::off_android:
      return "off Android";
    case Mode::android:
      break;
  }
  return "Android";
}

// A game process with the game's classes and a development host the platform offers on Android.
class BridgeFixture : public TestAssetsFixture {
 protected:
  BridgeFixture() {
    host->set_receiver("Bridge");
    restart();
  }

  // A new game process, whose platform offers the same host.
  void restart() {
    relaunch();
    seen_lines_ = 0;
    rt->system<Platform>().set_host(host);
  }

  // A bare bridge object "Bridge" with a Constant and a RewardNode.
  Constant& make_bridge() {
    ObjectRef bridge = rt->create_object("Bridge");
    Constant& constant = rt->add_component<Constant>(*bridge);
    rt->add_component<RewardNode>(*bridge);
    return constant;
  }

  // The game's own bridge object, as the scene list makes it once per process.
  ObjectRef load_bridge_file() {
    auto made = build_scene_file(*rt, FURROW_ASSET_DIR "/scenes/bridge.json");
    for (const auto& root : made) root->keep_alive();
    rt->awaken(made);
    return made.front();
  }

  void set_mode(Constant& constant, Mode mode) {
    constant.isTest = mode == Mode::test;
    rt->system<Platform>().set_android(mode == Mode::android);
  }

  // The host's calls since the last look, as "method argument".
  std::vector<std::string> take_host_calls() {
    std::vector<std::string> lines;
    const auto& calls = host->calls();
    for (std::size_t i = seen_calls_; i < calls.size(); ++i) {
      std::string line = calls[i].method;
      for (const auto& arg : calls[i].args) line += " " + to_string(arg);
      lines.push_back(line);
    }
    seen_calls_ = calls.size();
    return lines;
  }

  // The log's lines since the last look (info and error alike).
  std::vector<std::string> take_log() {
    std::vector<std::string> lines;
    const auto& all = log().lines();
    for (std::size_t i = seen_lines_; i < all.size(); ++i) lines.push_back(all[i].text);
    seen_lines_ = all.size();
    return lines;
  }

  // Runs `work` as a button or hook would: an exception becomes one error line.
  template <class F>
  void as_hook(const Component& who, F&& work) {
    rt->guarded(who, "test", std::forward<F>(work));
  }

  std::shared_ptr<DevelopmentHost> host = std::make_shared<DevelopmentHost>();

 private:
  std::size_t seen_calls_ = 0;
  std::size_t seen_lines_ = 0;
};

}  // namespace furrow::game
