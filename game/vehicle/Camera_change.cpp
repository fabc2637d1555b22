/*
 * Draws the camera and pause buttons in on_gui and acts on a press at once. Pausing sets the time
 * scale to 0 and raises the pause flag, which keeps the menu drawn on later calls; resume undoes
 * both, while restart and main menu load a scene. The camera button flips between two objects,
 * with the set flag recording which one is on.
 */
#include "game/vehicle/Camera_change.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/ui/input.hpp"

namespace furrow::game {

void Camera_change::describe(ClassInfo<Camera_change>& c) {
  c.field("GUISkin", &Camera_change::GUISkin)
      .field("camera1", &Camera_change::camera1)
      .field("camera2", &Camera_change::camera2)
      .field("set", &Camera_change::set)
      .field("pause", &Camera_change::pause)
      .field("pauseMenu", &Camera_change::pauseMenu)
      .field("buttonaudio", &Camera_change::buttonaudio);
}

void Camera_change::on_create() {
  camera2->set_active(false);
  // Must agree with camera2 being off, as switch_camera relies on this flag alone; the first press
  // then shows camera2.
  set = true;
}

// The time scale stays as it is: the main menu sets it back when it starts.
void Camera_change::on_frame() {
  if (runtime().system<Input>().key_down_this_frame("Escape")) runtime().load_scene(0);
}

void Camera_change::on_gui() {
  Gui& gui = runtime().system<Gui>();
  if (gui.button(camera_button, "", style(camera_style))) switch_camera();
  const bool pressed = gui.button(pause_button, "", style(pause_style));
  if (pressed) {
    click_sound();
    runtime().set_time_scale(0);
    pause = true;
  }
  // The call that sees the press goes on to draw the menu, and later calls do so while pause stays
  // true.
  if (!pressed && !pause) return;
  draw_pause_menu(gui);
}

void Camera_change::draw_pause_menu(Gui& gui) {
  gui.texture(backdrop, pauseMenu);
  if (gui.button(resume_button, "", style(resume_style))) {
    click_sound();
    runtime().set_time_scale(1);
    pause = false;
  }
  if (gui.button(restart_button, "", style(restart_style))) {
    // The pause button left the time scale at 0, so it is set back before the load; otherwise the
    // level would start again with its scaled time standing still.
    runtime().set_time_scale(1);
    click_sound();
    // The level the menu is in starts again: the passenger levels lie past position 1, where
    // the tractor scene is.
    runtime().load_scene(runtime().scene_position());
  }
  if (gui.button(menu_button, "", style(menu_style))) {
    click_sound();
    runtime().set_time_scale(1);
    runtime().load_scene(0);
  }
}

void Camera_change::switch_camera() {
  click_sound();
  if (set) {
    camera1->set_active(false);
    camera2->set_active(true);
    set = false;
  } else {
    camera1->set_active(true);
    camera2->set_active(false);
    set = true;
  }
}

const GuiStyle& Camera_change::style(int index) const {
  // Callers pass the result as an argument to gui.button, so without a skin on_gui throws at the
  // camera button, before any button is drawn.
  if (!GUISkin) throw MissingReference("Camera_change has no GUISkin");
  return GUISkin->style(index);
}

void Camera_change::click_sound() {
  owner().require<AudioSource>().play_one_shot(buttonaudio);
}

}  // namespace furrow::game
