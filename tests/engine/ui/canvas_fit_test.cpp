#include <gtest/gtest.h>

#include "ui_fixture.hpp"

namespace furrow::testing {
namespace {

struct FitCase {
  const char* what;
  glm::vec2 screen;
  Rect rect;
  Rect fitted;
};

void expect_rect(const Rect& got, const Rect& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
  EXPECT_NEAR(got.width, want.width, 1e-5f) << what;
  EXPECT_NEAR(got.height, want.height, 1e-5f) << what;
}

// Controls keep their centre's fractions and their shape on screens of other shapes.
TEST(FitToScreen, KeepsCentresAndShapesAndLetsFullSpansFill) {
  const FitCase cases[] = {
      {"16:9 is the layout itself",
       {1920, 1080},
       {0.1f, 0.2f, 0.3f, 0.1f},
       {0.1f, 0.2f, 0.3f, 0.1f}},
      // Portrait: width fraction kept, height scaled by (720 / 1280)², centre kept.
      {"portrait button",
       {720, 1280},
       {0.4f, 0.5f, 0.2f, 0.1f},
       {0.4f, 0.55f - 0.05f * 0.31640625f, 0.2f, 0.1f * 0.31640625f}},
      {"portrait full-screen panel", {720, 1280}, {0, 0, 1, 1}, {0, 0, 1, 1}},
      {"portrait full-width bar",
       {720, 1280},
       {0, 0.9f, 1, 0.1f},
       {0, 0.95f - 0.05f * 0.31640625f, 1, 0.1f * 0.31640625f}},
      // A wider screen than 16:9: heights kept, widths narrowed around their centres.
      {"ultra-wide button", {2560, 720}, {0.4f, 0.4f, 0.2f, 0.2f}, {0.45f, 0.4f, 0.1f, 0.2f}},
  };
  for (const FitCase& c : cases) expect_rect(fit_to_screen(c.rect, c.screen), c.fitted, c.what);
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

}  // namespace
}  // namespace furrow::testing
