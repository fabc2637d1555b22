#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// The in-game panels' pause and navigation buttons: pause, resume, restart, menu, next mission.
class GamePlay : public Behaviour {
  FURROW_COMPONENT(GamePlay)
 public:
  ObjectRef PausePanel;

  static void describe(ClassInfo<GamePlay>& c);
  void on_start() override;

  void Pause();
  void Resume();
  void Restart();
  void Menu();
  void Next();
};

}  // namespace furrow::game
