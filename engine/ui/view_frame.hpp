#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/data/registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/layout.hpp"

namespace furrow {

// Places an inset camera (a map, a radar) in the canvas frame it sits on: each frame, before the
// scene is drawn, the camera's viewport becomes the frame's screen rectangle, so on every screen
// shape the view and its frame agree. Lay the frame out square in layout pixels for a square
// view. Goes on the frame's object, which needs a RectTransform. Scene field: "camera".
class ViewFrame : public Behaviour {
  FURROW_COMPONENT(ViewFrame)
 public:
  static void describe(ClassInfo<ViewFrame>& c);

  void on_start() override { place(); }
  void on_late_frame() override { place(); }
  void set_camera(Camera& view) { camera = Ref<Camera>(view); }
  const Camera* camera_view() const { return camera.try_get(); }
  // The viewport the camera gets now: the frame's screen rectangle.
  Rect viewport() const;

 private:
  void place();

  Ref<Camera> camera;
};

}  // namespace furrow
