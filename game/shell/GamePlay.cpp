#include "game/shell/GamePlay.hpp"

#include "game/shell/MainMenu.hpp"

namespace furrow::game {

void GamePlay::describe(ClassInfo<GamePlay>& c) {
  c.field("PausePanel", &GamePlay::PausePanel);
  c.operation("Pause", &GamePlay::Pause)
      .operation("Resume", &GamePlay::Resume)
      .operation("Restart", &GamePlay::Restart)
      .operation("Menu", &GamePlay::Menu)
      .operation("Next", &GamePlay::Next);
}

void GamePlay::on_start() {
  runtime().set_time_scale(1);
}

void GamePlay::Pause() {
  runtime().set_time_scale(0);
  PausePanel->set_active(true);
}

void GamePlay::Resume() {
  runtime().set_time_scale(1);
  PausePanel->set_active(false);
}

// The load happens at the next frame, so the time scale set after asking for it is in place.
void GamePlay::Restart() {
  runtime().load_scene(runtime().scene_position());
  runtime().set_time_scale(1);
}

void GamePlay::Menu() {
  runtime().set_time_scale(1);
  runtime().load_scene(0);
}

// No upper bound: the mission controller decides what a number past the last mission means.
void GamePlay::Next() {
  runtime().set_time_scale(1);
  MainMenu::levelNo += 1;
  runtime().load_scene("GamePlay");
}

}  // namespace furrow::game
