/*
 * Cycles through four cameras using a fixed table of steps. A press looks up the row at index c,
 * shows that row's camera, hides the other three and moves c on, so the table's order is the order
 * the player sees.
 */
#include "game/vehicle/CameraChange.hpp"

#include <array>

namespace furrow::game {

namespace {

using CameraField = ObjectRef CameraChange::*;

// One press: the camera shown, the three hidden, in this order.
struct Step {
  CameraField shown;
  std::array<CameraField, 3> hidden;
};

// Rows are indexed by c: 0 left, 1 right, 2 top, 3 main. Each row must name all four cameras once,
// or one would stay in its old state after a press.
constexpr std::array<Step, 4> steps{{
    {&CameraChange::LeftCamera,
     {&CameraChange::RightCamera, &CameraChange::TopCamera, &CameraChange::MainCamera}},
    {&CameraChange::RightCamera,
     {&CameraChange::TopCamera, &CameraChange::MainCamera, &CameraChange::LeftCamera}},
    {&CameraChange::TopCamera,
     {&CameraChange::MainCamera, &CameraChange::LeftCamera, &CameraChange::RightCamera}},
    {&CameraChange::MainCamera,
     {&CameraChange::LeftCamera, &CameraChange::RightCamera, &CameraChange::TopCamera}},
}};

}  // namespace

void CameraChange::describe(ClassInfo<CameraChange>& info) {
  info.field("MainCamera", &CameraChange::MainCamera)
      .field("LeftCamera", &CameraChange::LeftCamera)
      .field("RightCamera", &CameraChange::RightCamera)
      .field("TopCamera", &CameraChange::TopCamera)
      .field("c", &CameraChange::c);
  info.operation("CamChangeLeft", &CameraChange::CamChangeLeft);
}

void CameraChange::CamChangeLeft() {
  runtime().log().info("value");
  // c is a registered field and may hold a value outside the table; such a press changes no camera
  // and leaves c as it is.
  if (c < 0 || c >= static_cast<int>(steps.size())) return;
  const Step& step = steps[c];
  (this->*step.shown)->set_active(true);
  // Hiding comes after showing, so the cameras are never all off between the two steps.
  for (CameraField hidden : step.hidden) (this->*hidden)->set_active(false);
  // Wraps from 3 back to 0, so the left camera follows the main one.
  c = (c + 1) % static_cast<int>(steps.size());
}

}  // namespace furrow::game
