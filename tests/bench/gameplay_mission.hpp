#pragma once

// The real gameplay scene opened on one mission, as the benchmarks measure it.

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/runtime.hpp"
#include "engine/engine.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/store/profile_store.hpp"
#include "game/game.hpp"
#include "game/missions/tractor/GasButton.hpp"
#include "game/missions/tractor/LandCultivateByIn.hpp"
#include "game/shell/MainMenu.hpp"

namespace furrow::bench {

// The process's resident memory at its peak (since it began, or since /proc/self/clear_refs was
// given "5"), in MB.
inline double peak_memory_mb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

// A game process on the real assets in the gameplay scene, mission `number`.
struct GameplayMission {
  explicit GameplayMission(int number) : rt(make_memory_store(), FURROW_ASSET_DIR, install_engine) {
    game::register_game_types(registry());
    load("health");  // the launch's start-up check is satisfied here, so it leaves the mission be
    game::MainMenu::levelNo = number;
    load("GamePlay");
    rt.frame(1.0 / 60);
  }
  void load(const char* scene) {
    rt.load_scene(scene);
    rt.load_pending_scene();
  }
  // The object with that name or path ("/Canvas/LevelComplete"), active or not.
  ObjectRef find(const std::string& name) const {
    ObjectRef found;
    rt.for_each_object([&](GameObject& o) {
      if (!found && (o.name() == name || o.path() == name)) found = o.ref();
    });
    if (!found.alive()) throw std::runtime_error("no object " + name);
    return found;
  }

  Runtime rt;
};

// Mission 2 with the tractor working inside the field, its clock stopped, so that the
// worked-soil trail can be laid as long as a benchmark likes.
struct CultivationMission : GameplayMission {
  CultivationMission() : GameplayMission(2) {
    for (Behaviour* spawner : rt.behaviours_of("LandCultivateByIn")) {
      if (spawner->is_active_and_enabled()) trail = static_cast<game::LandCultivateByIn*>(spawner);
    }
    trail->tractor->set_position(field().center());
    game::GasButton::Swap = true;
    // The mission clock would end the mission long before 40,000 pieces are laid.
    for (Behaviour* clock : rt.behaviours_of("TimerTest")) clock->set_enabled(false);
  }
  Bounds field() const { return trail->field->require<BoxCollider>().world_bounds(); }
  // Runs frames until `pieces` are laid; `each_frame` may move the tractor before each frame.
  void lay(int pieces, const std::function<void(int frame)>& each_frame = {}) {
    for (int frames = 0; trail->c < pieces; ++frames) {
      if (frames > 2 * pieces + 600) throw std::runtime_error("the trail is not being laid");
      if (each_frame) each_frame(frames);
      rt.frame(1.0 / 60);
    }
  }

  game::LandCultivateByIn* trail = nullptr;
};

}  // namespace furrow::bench
