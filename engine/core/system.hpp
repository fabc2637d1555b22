#pragma once

namespace furrow {

// An engine subsystem (input, canvas, GUI, physics, audio...) that the frame loop calls at its
// own steps. Each has a headless form; windowed and physics back ends plug in behind the same one.
class System {
 public:
  virtual ~System() = default;
  virtual void on_input() {}                           // frame step 2
  virtual void on_physics_step(double /*seconds*/) {}  // frame step 4, after the hooks
  virtual void on_render() {}                          // frame step 8, before the GUI pass
  virtual void on_gui_begin() {}                       // frame step 8
  virtual void on_gui_end() {}
  virtual void on_frame_end() {}  // after step 9
  virtual void on_scene_loaded() {}
};

}  // namespace furrow
