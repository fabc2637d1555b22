/*
 * Checks how key presses reach the game and which names a key may go by. Presses and releases only
 * queue; the next frame's input step turns them into went-down, held and went-up states, which
 * components can read in on_frame. Went-down and went-up last that one frame, while held lasts
 * until a release is delivered. Names are brought to one canonical form, so a key pressed under
 * one spelling is found under another.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui_fixture.hpp"

namespace furrow::testing {
namespace {

using ::testing::HasSubstr;

using Keys = UiFixture;

TEST_F(Keys, WentDownLastsExactlyTheFrameThatDeliveredIt) {
  input().press_key("Escape");
  EXPECT_FALSE(input().key_down_this_frame("Escape")) << "delivered at the next input step";
  frames(1);
  EXPECT_TRUE(input().key_down_this_frame("Escape"));
  EXPECT_TRUE(input().key_held("Escape"));
  frames(1);
  EXPECT_FALSE(input().key_down_this_frame("Escape"));
  EXPECT_TRUE(input().key_held("Escape"));

  input().press_key("Escape");  // already down: no second went-down
  frames(1);
  EXPECT_FALSE(input().key_down_this_frame("Escape"));

  input().release_key("Escape");
  frames(1);
  EXPECT_FALSE(input().key_held("Escape"));
  EXPECT_TRUE(input().key_up_this_frame("Escape"));
  frames(1);
  EXPECT_FALSE(input().key_up_this_frame("Escape"));
}

TEST_F(Keys, APressAndReleaseInOneFrameStillGoesDownForThatFrame) {
  input().press_key("Space");
  input().release_key("Space");
  // Both events arrive in one input step. The press is kept as went-down for this frame, while
  // held shows the state after the release.
  frames(1);
  EXPECT_TRUE(input().key_down_this_frame("Space"));
  EXPECT_FALSE(input().key_held("Space"));
}

TEST_F(Keys, TheFrameHooksSeeTheKeyOfTheirFrame) {
  class BackWatcher : public Behaviour {
    FURROW_COMPONENT(BackWatcher)
   public:
    int backs = 0;
    // The bool adds 1 in the frame that delivers the press and 0 otherwise, so three frames still
    // count one.
    void on_frame() override { backs += runtime().system<Input>().key_down_this_frame("Escape"); }
  };
  auto& watcher = rt->add_component<BackWatcher>(*target);
  input().press_key("Escape");
  input().release_key("Escape");
  frames(3);
  EXPECT_EQ(watcher.backs, 1);
}

TEST(KeyNames, AreMatchedWithoutLetterCaseAndAliasesMeetTheirKey) {
  const std::vector<std::pair<const char*, const char*>> cases = {{"a", "A"},
                                                                  {"Z", "Z"},
                                                                  {"7", "7"},
                                                                  {"escape", "Escape"},
                                                                  {"Back", "Escape"},
                                                                  {"AC Back", "Escape"},
                                                                  {"enter", "Return"},
                                                                  {"RETURN", "Return"},
                                                                  {"space", "Space"},
                                                                  {"up", "Up"},
                                                                  {"left shift", "Left Shift"},
                                                                  {"f12", "F12"}};
  for (const auto& [given, canonical] : cases) EXPECT_EQ(key_name(given), canonical) << given;
  // Aliases are matched whole: "up" is a name but "Up Arrow" is not, and the function keys are
  // known at F12 but not at F13.
  for (const char* bad : {"", "Jump", "F13", "Up Arrow", "aa"}) {
    EXPECT_THROW(key_name(bad), std::invalid_argument) << bad;
  }
}

TEST_F(Keys, UnknownNamesAreRefusedWhereverAKeyIsNamed) {
  EXPECT_THROW(input().press_key("Jump"), std::invalid_argument);
  EXPECT_THROW(input().key_held("Jump"), std::invalid_argument);
  input().press_key("w");
  frames(1);
  EXPECT_TRUE(input().key_held("W"));
}

TEST_F(Keys, ScreenSizeDefaultsToTheRunnersScreenAndRefusesEmptySizes) {
  EXPECT_EQ(rt->screen_size(), glm::ivec2(1280, 720));
  rt->set_screen_size({720, 1280});
  EXPECT_EQ(gui().screen_size(), glm::ivec2(720, 1280));
  // One zero side is enough to be refused, and the earlier 720 by 1280 stays in force.
  EXPECT_THROW(rt->set_screen_size({0, 720}), std::invalid_argument);
  EXPECT_EQ(rt->screen_size(), glm::ivec2(720, 1280));
}

}  // namespace
}  // namespace furrow::testing
