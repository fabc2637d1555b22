#include <algorithm>

#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "support/runtime_fixture.hpp"

namespace furrow::testing {
namespace {

using CameraLayers = RuntimeFixture;

// A camera shows every layer but those it names as hidden.
TEST_F(CameraLayers, HiddenLayersAreLeftOutOfTheShownOnes) {
  ObjectRef eye = rt->create_object("Eye");
  Camera& camera = rt->add_component<Camera>(*eye);
  EXPECT_EQ(camera.shown_layers(), ~0u);
  camera.set_hidden_layers({"Water", "UI"});
  EXPECT_EQ(camera.shown_layers(), ~((1u << 4) | (1u << 5)));
}

// A hidden layer that does not exist is one error line when the camera comes on, and hides
// nothing.
TEST_F(CameraLayers, AnUnknownHiddenLayerIsReportedOnceAndHidesNothing) {
  ObjectRef eye = rt->create_object("Eye");
  eye->set_active(false);
  Camera& camera = rt->add_component<Camera>(*eye);
  camera.set_hidden_layers({"No Such Layer"});
  log().clear();
  eye->set_active(true);
  frames(3);
  EXPECT_EQ(error_lines().size(), 1u);
  EXPECT_EQ(camera.shown_layers(), ~0u);
}

// A square inset (a radar) keeps its corner and takes its height fraction of the shorter side.
TEST_F(CameraLayers, ASquareInsetStaysSquareOnEveryScreenShape) {
  ObjectRef eye = rt->create_object("Radar");
  Camera& camera = rt->add_component<Camera>(*eye);
  camera.set_viewport({0.01f, 0.02f, 0.13f, 0.23f});
  EXPECT_EQ(camera.viewport_on({720, 1280}), glm::vec4(0.01f, 0.02f, 0.13f, 0.23f))
      << "as given unless asked to stay square";
  camera.set_square_viewport(true);
  const glm::vec2 screens[] = {{1280, 720}, {720, 1280}, {1024, 768}, {1680, 720}};
  for (glm::vec2 screen : screens) {
    const glm::vec4 v = camera.viewport_on(screen);
    const float side = 0.23f * std::min(screen.x, screen.y);
    EXPECT_NEAR(v.z * screen.x, side, 1e-3f) << screen.x << " x " << screen.y;
    EXPECT_NEAR(v.w * screen.y, side, 1e-3f) << screen.x << " x " << screen.y;
    EXPECT_EQ(glm::vec2(v.x, v.y), glm::vec2(0.01f, 0.02f));
  }
}

}  // namespace
}  // namespace furrow::testing
