/*
 * Reads the owner's RectTransform rectangle and hands its four numbers to the camera as viewport,
 * after switching the camera's square viewport off.
 */
#include "engine/ui/view_frame.hpp"

#include "engine/ui/canvas.hpp"

namespace furrow {

void ViewFrame::describe(ClassInfo<ViewFrame>& c) {
  c.field("camera", &ViewFrame::camera);
}

Rect ViewFrame::viewport() const {
  return owner().require<RectTransform>().screen_rect();
}

void ViewFrame::place() {
  const Rect r = viewport();
  camera->set_square_viewport(false);
  camera->set_viewport({r.x, r.y, r.width, r.height});
}

}  // namespace furrow
