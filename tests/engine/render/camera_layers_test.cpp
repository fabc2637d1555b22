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

}  // namespace
}  // namespace furrow::testing
