/*
 * Checks the cool-down that a group of video buttons shares. A click on one button disables the
 * group and starts a count in scaled time; after thirty seconds the buttons are usable again and
 * the count returns to zero. The fixture adds the buttons to the guard before activating it, and
 * keeps one button outside for comparison.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/canvas.hpp"
#include "game/game_fixture.hpp"
#include "game/shell/RewardBtn.hpp"

namespace furrow::game {
namespace {

// A guarded group of three video buttons and one button outside the group.
class RewardBtnTest : public TestAssetsFixture {
 protected:
  RewardBtnTest() {
    ObjectRef holder = rt->create_object("VideoCooldown");
    holder->set_active(false);
    guard = Ref<RewardBtn>(rt->add_component<RewardBtn>(*holder));
    // The list is filled while the holder is inactive, so the guard finds its buttons when it
    // starts.
    for (int i = 0; i < 3; ++i) guard->btns.push_back(make_button());
    outsider = make_button();
    holder->set_active(true);
    frames(1);
  }

  Ref<Button> make_button() {
    return Ref<Button>(rt->add_component<Button>(*rt->create_object("Video")));
  }

  std::vector<bool> usable() const {
    std::vector<bool> flags;
    for (const auto& button : guard->btns) flags.push_back(button->interactable());
    return flags;
  }

  Ref<RewardBtn> guard;
  Ref<Button> outsider;
  const std::vector<bool> all_usable{true, true, true};
  const std::vector<bool> none_usable{false, false, false};
};

TEST_F(RewardBtnTest, APressDisablesTheWholeGroupForThirtySeconds) {
  guard->btns[1]->click();
  EXPECT_EQ(usable(), none_usable);
  EXPECT_TRUE(guard->isShow);
  EXPECT_TRUE(outsider->interactable());
  play_seconds(29.9);
  EXPECT_EQ(usable(), none_usable);
  play_seconds(0.2);
  EXPECT_EQ(usable(), all_usable);
  EXPECT_FALSE(guard->isShow);
  EXPECT_EQ(guard->time, 0);
}

TEST_F(RewardBtnTest, TheCoolDownStandsStillWhileTheGameIsPaused) {
  guard->btns[0]->click();
  play_seconds(10);
  rt->set_time_scale(0);
  play_seconds(60);
  EXPECT_EQ(usable(), none_usable);
  // The count holds at the ten seconds played before the pause; the margin of 0.05 s allows for
  // about three frames.
  EXPECT_NEAR(guard->time, 10, 0.05);
  rt->set_time_scale(1);
  // This makes 29.9 s of play time, and the 0.2 s below crosses thirty.
  play_seconds(19.9);
  EXPECT_EQ(usable(), none_usable);
  play_seconds(0.2);
  EXPECT_EQ(usable(), all_usable);
}

TEST_F(RewardBtnTest, WithoutAPressNothingCounts) {
  play_seconds(40);
  EXPECT_EQ(guard->time, 0);
  EXPECT_EQ(usable(), all_usable);
}

TEST_F(RewardBtnTest, AfterTheCoolDownAPressStartsAnother) {
  guard->btns[2]->click();
  play_seconds(30.1);
  guard->btns[0]->click();
  EXPECT_EQ(usable(), none_usable);
  play_seconds(15);
  // The second count starts from zero: 15, not 45.
  EXPECT_NEAR(guard->time, 15, 0.05);
}

}  // namespace
}  // namespace furrow::game
