/*
 * Drives a canvas's pause panel and scene changes through the runtime's time scale, where 0 is
 * paused and 1 is normal speed. Each way out of a pause sets the scale back to 1, since hiding the
 * panel or loading a scene is a separate step.
 */
#include "game/shell/CanvasControl.hpp"

namespace furrow::game {

void CanvasControl::describe(ClassInfo<CanvasControl>& c) {
  c.field("PausePanel", &CanvasControl::PausePanel).field("Level10", &CanvasControl::Level10);
  c.operation("Pause", &CanvasControl::Pause)
      .operation("Resume", &CanvasControl::Resume)
      .operation("Restart", &CanvasControl::Restart)
      .operation("Main_Menu", &CanvasControl::Main_Menu)
      .operation("Next", &CanvasControl::Next);
}

// Starts at normal speed whatever scale was in force before.
void CanvasControl::on_start() {
  runtime().set_time_scale(1);
}

void CanvasControl::Pause() {
  PausePanel->set_active(true);
  runtime().set_time_scale(0);
}

void CanvasControl::Resume() {
  runtime().set_time_scale(1);
  PausePanel->set_active(false);
}

void CanvasControl::Restart() {
  runtime().set_time_scale(1);
  PausePanel->set_active(false);
  runtime().load_scene(runtime().scene_position());
}

// Position 1 is the gameplay scene in this game's scene list, not the main menu.
void CanvasControl::Main_Menu() {
  runtime().set_time_scale(1);
  runtime().load_scene(1);
}

// The target is fixed at position 2, whichever scene is running.
void CanvasControl::Next() {
  runtime().set_time_scale(1);
  runtime().load_scene(2);
}

}  // namespace furrow::game
