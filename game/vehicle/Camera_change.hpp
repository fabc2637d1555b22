#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/layout.hpp"

namespace furrow::game {

// Draws a camera button that toggles between two cameras and a pause button with a drawn pause
// menu (resume, restart, main menu); the back key goes to the main menu.
class Camera_change : public Behaviour {
  FURROW_COMPONENT(Camera_change)
 public:
  // Screen fractions of the drawn elements, and the skin's own styles that draw the buttons.
  static constexpr Rect camera_button{0.15f, 0, 0.12f, 0.2f};
  static constexpr Rect pause_button{0.9f, 0.01f, 0.12f, 0.12f};
  static constexpr Rect backdrop{0.3f, 0.2f, 0.5f, 0.65f};
  static constexpr Rect resume_button{0.33f, 0.5f, 0.17f, 0.175f};
  static constexpr Rect restart_button{0.465f, 0.5f, 0.17f, 0.175f};
  static constexpr Rect menu_button{0.6f, 0.5f, 0.17f, 0.175f};
  static constexpr int camera_style = 0;
  static constexpr int pause_style = 2;
  static constexpr int resume_style = 3;
  static constexpr int restart_style = 4;
  static constexpr int menu_style = 5;

  SkinRef GUISkin;
  ObjectRef camera1;     // left as the scene has it at creation
  ObjectRef camera2;     // switched off at creation
  bool set = false;      // camera1 is the one shown
  bool pause = false;    // the pause menu is open
  TextureRef pauseMenu;  // the pause menu's backdrop
  ClipRef buttonaudio;   // played by this object's audio source on each press

  static void describe(ClassInfo<Camera_change>& c);
  void on_create() override;
  void on_frame() override;
  void on_gui() override;

 private:
  const GuiStyle& style(int index) const;
  void click_sound();
  void switch_camera();
  void draw_pause_menu(Gui& gui);
};

}  // namespace furrow::game
