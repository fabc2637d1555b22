#include <gtest/gtest.h>

#include "ui_fixture.hpp"

namespace furrow::testing {
namespace {

struct FitCase {
  const char* what;
  glm::vec2 screen;
  Rect rect;
  glm::vec2 laid_out_on;
  Rect fitted;
};

void expect_rect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
  EXPECT_NEAR(got.width, want.width, 1e-5f) << what;
  EXPECT_NEAR(got.height, want.height, 1e-5f) << what;
}

// One layout pixel is this many screen pixels: the shorter side over 720 on phone shapes, less
// where the longer side is too short for the layout (4:3).
TEST(LayoutScale, FollowsTheShorterSideWhereTheLongerOneAllows) {
  const std::pair<glm::vec2, float> cases[] = {
      {{1280, 720}, 1.0f},  {{720, 1280}, 1.0f}, {{2400, 1080}, 1.5f},
      {{1080, 2400}, 1.5f}, {{1024, 768}, 0.8f}, {{768, 1024}, 0.8f},
  };
  for (const auto& [screen, scale] : cases) {
    EXPECT_FLOAT_EQ(layout_scale(screen), scale) << screen.x << " x " << screen.y;
  }
}

// Controls keep their size in layout pixels on screens of other shapes, middle ones their centre's
// fractions and edge ones their distance from their edge; full spans still fill.
TEST(FitToScreen, KeepsLayoutSizesAndPlacesByEdgeOrCentre) {
  const glm::vec2 tall = portrait_reference_screen;
  const FitCase cases[] = {
      {"16:9 is the layout itself",
       {1920, 1080},
       {0.1f, 0.2f, 0.3f, 0.1f},
       reference_screen,
       {0.1f, 0.2f, 0.3f, 0.1f}},
      // 256 × 72 pixels on both screens, about the same centre.
      {"landscape button on a tall screen",
       {720, 1280},
       {0.4f, 0.5f, 0.2f, 0.1f},
       reference_screen,
       {0.5f - 128 / 720.0f, 0.55f - 36 / 1280.0f, 256 / 720.0f, 72 / 1280.0f}},
      {"portrait placement on a long phone",
       {1080, 2400},
       {0.1f, 0.1f, 0.8f, 0.1f},
       tall,
       {0.1f, 0.08f, 0.8f, 0.08f}},
      // 25.6 layout pixels from the right edge, 21.6 from the top, on both screens.
      {"corner button on a tall screen",
       {720, 1280},
       {0.9f, 0.03f, 0.08f, 0.14f},
       reference_screen,
       {1 - (25.6f + 102.4f) / 720, 21.6f / 1280, 102.4f / 720, 100.8f / 1280}},
      {"full-screen panel on a tall screen",
       {720, 1280},
       {0, 0, 1, 1},
       reference_screen,
       {0, 0, 1, 1}},
      {"4:3 button", {1024, 768}, {0, 0, 0.5f, 0.5f}, reference_screen, {0, 0, 0.5f, 0.375f}},
      // A wider screen than 16:9: heights kept, widths narrowed around their centres.
      {"ultra-wide button",
       {2560, 720},
       {0.4f, 0.4f, 0.2f, 0.2f},
       reference_screen,
       {0.45f, 0.4f, 0.1f, 0.2f}},
  };
  for (const FitCase& c : cases) {
    expect_rect(fit_to_screen(c.rect, c.screen, c.laid_out_on), c.fitted, c.what);
  }
}

using PortraitCanvas = UiFixture;

// Drawing and touching agree: a tap reaches a control only inside its fitted rectangle.
TEST_F(PortraitCanvas, TapsReachAControlWithinItsFittedRectangle) {
  ObjectRef ui = canvas("Canvas");
  Button& play = control("Play", ui, {0.4f, 0.45f, 0.2f, 0.1f});
  rt->set_screen_size({720, 1280});
  Rect fitted = play.owner().require<RectTransform>().screen_rect();
  EXPECT_LT(fitted.height, 0.1f);
  EXPECT_EQ(hit_test(*rt, {0.5f, 0.5f}), &play);
  EXPECT_EQ(hit_test(*rt, {0.5f, 0.46f}), nullptr)
      << "inside the layout's rectangle, outside the fitted one";
}

// A portrait placement holds on tall screens only, for screen and relative rectangles alike;
// a child without one keeps its fractions of the re-placed parent.
TEST_F(PortraitCanvas, APortraitPlacementHoldsOnTallScreensOnly) {
  ObjectRef ui = canvas("Canvas");
  Button& panel = control("Panel", ui, {0.25f, 0.25f, 0.5f, 0.5f});
  auto& panel_rect = panel.owner().require<RectTransform>();
  panel_rect.set_portrait({0.05f, 0.3f, 0.9f, 0.4f});
  Button& left = control("Left", panel.owner().ref(), {0, 0, 0.5f, 1});
  auto& left_rect = left.owner().require<RectTransform>();
  left_rect.set_space(RectSpace::parent);
  Button& right = control("Right", panel.owner().ref(), {0.5f, 0, 0.5f, 1});
  auto& right_rect = right.owner().require<RectTransform>();
  right_rect.set_space(RectSpace::parent);
  right_rect.set_portrait({0, 0.5f, 1, 0.5f});

  rt->set_screen_size({1280, 720});
  expect_rect(panel_rect.screen_rect(), {0.25f, 0.25f, 0.5f, 0.5f}, "landscape panel");
  expect_rect(right_rect.screen_rect(), {0.5f, 0.25f, 0.25f, 0.5f}, "landscape right");
  rt->set_screen_size({720, 1280});
  expect_rect(panel_rect.screen_rect(), {0.05f, 0.3f, 0.9f, 0.4f}, "portrait panel");
  expect_rect(left_rect.screen_rect(), {0.05f, 0.3f, 0.45f, 0.4f}, "portrait left");
  expect_rect(right_rect.screen_rect(), {0.05f, 0.5f, 0.9f, 0.2f}, "portrait right, stacked");
}

// A stacked column closes up over a hidden button, and its children keep their own sizes and
// their place across the column.
TEST_F(PortraitCanvas, AStackClosesUpOverHiddenChildren) {
  ObjectRef ui = canvas("Canvas");
  Button& column = control("Column", ui, {0.5f, 0, 0.5f, 1});
  rt->add_component<Stack>(column.owner()).set_spacing(0.05f);
  std::vector<RectTransform*> rows;
  for (const char* name : {"First", "Second", "Third"}) {
    Button& row = control(name, column.owner().ref(), {0.1f, 0.2f, 0.8f, 0.2f});
    rows.push_back(&row.owner().require<RectTransform>());
    rows.back()->set_space(RectSpace::parent);
  }
  rt->set_screen_size({1280, 720});
  expect_rect(rows[2]->screen_rect(), {0.55f, 0.2f + 2 * 0.25f, 0.4f, 0.2f}, "all shown");
  rows[1]->owner().set_active(false);
  expect_rect(rows[2]->screen_rect(), {0.55f, 0.45f, 0.4f, 0.2f}, "the second hidden");
  expect_rect(rows[0]->screen_rect(), {0.55f, 0.2f, 0.4f, 0.2f}, "the first stays");
}

}  // namespace
}  // namespace furrow::testing
