/*
 * Checks that a coin button pays for a watched video and that its label follows the stored
 * balance. Each test sets the bridge's mode or the stored coins, opens the button and clicks it. A
 * click changes the store at once, while the label catches up in the next frame.
 */
#include <gtest/gtest.h>

#include "engine/store/profile_store.hpp"
#include "engine/ui/canvas.hpp"
#include "game/channel/Constant.hpp"
#include "game/game_fixture.hpp"
#include "game/shell/RewardMyScripts.hpp"

namespace furrow::game {
namespace {

// A coin button with its balance label as first child, and the bridge.
class RewardMyScriptsTest : public TestAssetsFixture {
 protected:
  RewardMyScriptsTest() {
    bridge = Ref<Constant>(rt->add_component<Constant>(*rt->create_object("Bridge")));
  }

  RewardMyScripts& open_button() {
    ObjectRef holder = rt->create_object("CoinBar");
    holder->set_active(false);
    button = Ref<Button>(rt->add_component<Button>(*holder));
    label = Ref<Label>(rt->add_component<Label>(*rt->create_object("Balance", holder)));
    // A second label makes the lookup matter: the component has to take the label of the first
    // child, not of a later one.
    rt->add_component<Label>(*rt->create_object("Hint", holder));
    RewardMyScripts& coins = rt->add_component<RewardMyScripts>(*holder);
    holder->set_active(true);
    frames(1);
    return coins;
  }

  // Test mode offers no videos; off Android every video counts as watched at once.
  void videos_offered(bool offered) { bridge->isTest = !offered; }

  Ref<Constant> bridge;
  Ref<Button> button;
  Ref<Label> label;
};

TEST_F(RewardMyScriptsTest, TakesItsOwnButtonAndTheFirstChildsLabel) {
  const RewardMyScripts& coins = open_button();
  EXPECT_EQ(coins.coinsBtn, button);
  EXPECT_EQ(coins.coinsMoney, label);
}

TEST_F(RewardMyScriptsTest, AWatchedVideoPaysExactlyOneThousandShownFromTheNextFrame) {
  store->write_int("coins", 250);
  videos_offered(true);
  open_button();
  EXPECT_EQ(label->text(), "250");
  button->click();
  // The store already holds 250 + 1000 = 1250 before a frame has run; the label needs the frame
  // below.
  EXPECT_EQ(store->read_int("coins"), 1250);
  frames(1);
  EXPECT_EQ(label->text(), "1250");
}

TEST_F(RewardMyScriptsTest, PressesAreIgnoredWithoutRewardedVideos) {
  store->write_int("coins", 250);
  videos_offered(false);
  open_button();
  button->click();
  frames(1);
  EXPECT_EQ(store->read_int("coins"), 250);
  EXPECT_EQ(label->text(), "250");
}

TEST_F(RewardMyScriptsTest, TheLabelFollowsTheBalanceEveryFrameAndStopsAtTheLargestNumber) {
  videos_offered(true);
  open_button();
  // The balance is written after the button has opened, so the label can show it only by reading
  // the store again. The click then asks for 2147483000 + 1000, which is above the largest 32-bit
  // number, and the balance stops at 2147483647.
  store->write_int("coins", 2147483000);
  frames(1);
  EXPECT_EQ(label->text(), "2147483000");
  button->click();
  frames(1);
  EXPECT_EQ(label->text(), "2147483647");
}

}  // namespace
}  // namespace furrow::game
