#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/ui/view_frame.hpp"
#include "ui_fixture.hpp"

namespace furrow::testing {
namespace {

using FramedView = UiFixture;

// The map's camera draws exactly into its canvas frame on every screen shape, square in pixels,
// whatever viewport the scene gave the camera (even one asking to be squared on its own).
TEST_F(FramedView, TheCameraDrawsInItsFrameOnEveryShape) {
  ObjectRef ui = canvas("Canvas");
  ObjectRef frame = rt->create_object("Map", ui);
  auto& frame_rect = rt->add_component<RectTransform>(*frame);
  frame_rect.set_rect({0.83f, 0.16f, 0.15f, 0.15f * 1280 / 720});  // 192 × 192 layout pixels
  frame_rect.set_portrait({0.7f, 0.12f, 0.28f, 0.28f * 720 / 1280});
  ObjectRef eye = rt->create_object("MapCamera", frame);
  auto& camera = rt->add_component<Camera>(*eye);
  camera.set_viewport({0.82f, 0.16f, 0.16f, 0.27f});
  camera.set_square_viewport(true);
  rt->add_component<ViewFrame>(*frame).set_camera(camera);

  for (glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{720, 1280}, glm::ivec2{1024, 768},
                          glm::ivec2{1080, 2400}, glm::ivec2{1680, 720}}) {
    rt->set_screen_size(size);
    rt->frame(1.0 / 60);
    const glm::vec2 screen(size);
    const Rect r = frame_rect.screen_rect();
    const glm::vec4 view = camera.viewport_on(screen);
    const std::string shape = std::to_string(size.x) + " x " + std::to_string(size.y);
    EXPECT_NEAR(view.x, r.x, 1e-6f) << shape;
    EXPECT_NEAR(view.y, r.y, 1e-6f) << shape;
    EXPECT_NEAR(view.z, r.width, 1e-6f) << shape;
    EXPECT_NEAR(view.w, r.height, 1e-6f) << shape;
    EXPECT_NEAR(r.width * screen.x, r.height * screen.y, 1.0f) << shape << ": not square";
    EXPECT_LE(r.x + r.width, 1.0f) << shape << ": off the right edge";
  }
}

}  // namespace
}  // namespace furrow::testing
