#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// Pause and navigation buttons of a canvas: pause, resume, restart, and the scene list's
// positions 1 (Main_Menu) and 2 (Next).
class CanvasControl : public Behaviour {
  FURROW_COMPONENT(CanvasControl)
 public:
  ObjectRef PausePanel;
  ObjectRef Level10;  // not used by the code

  static void describe(ClassInfo<CanvasControl>& c);
  void on_start() override;

  void Pause();
  void Resume();
  void Restart();
  void Main_Menu();
  void Next();
};

}  // namespace furrow::game
