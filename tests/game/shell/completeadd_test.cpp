/*
 * Checks what happens when the level-complete panel is shown: coins are paid, the main menu's
 * label is refreshed if a menu exists, and the rate-us panel opens until the player has rated.
 * Tests work through show and hide, as each showing is a new event. The store carries coins and
 * the Rate value from one showing to the next.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/platform.hpp"
#include "engine/store/profile_store.hpp"
#include "engine/ui/canvas.hpp"
#include "game/game_fixture.hpp"
#include "game/shell/MainMenu.hpp"
#include "game/shell/completeadd.hpp"

namespace furrow::game {
namespace {

constexpr const char* store_page = "https://example.com/furrow";

// The level-complete panel with its rate-us panel, both hidden as the scene saves them.
class CompleteaddTest : public TestAssetsFixture {
 protected:
  CompleteaddTest() {
    panel = rt->create_object("LevelComplete");
    // The panel is hidden before the component is added, so nothing is paid until a test calls
    // show.
    panel->set_active(false);
    complete = Ref<completeadd>(rt->add_component<completeadd>(*panel));
    complete->Rateus = rt->create_object("Rateus", panel);
    complete->Rateus->set_active(false);
    complete->storeUrl = store_page;
  }

  void show() { panel->set_active(true); }
  void hide() { panel->set_active(false); }
  int coins() const { return store->read_int("coins"); }
  static long reward_lines() { return times_logged("reward gives>>>>>>>>>>"); }
  // A main menu as another scene left it: its behaviour still exists, not running.
  Ref<Label> live_menu_label() {
    ObjectRef menu = rt->create_object("MainMenu");
    // An inactive menu does not run its own start, so no defaults are stored and no labels are
    // written by it; the panel finds the menu through the static instance.
    menu->set_active(false);
    MainMenu::instance = Ref<MainMenu>(rt->add_component<MainMenu>(*menu));
    MainMenu::instance->TotalCoins = Ref<Label>(rt->add_component<Label>(*menu));
    return MainMenu::instance->TotalCoins;
  }

  ObjectRef panel;
  Ref<completeadd> complete;
};

TEST_F(CompleteaddTest, EveryShowingPaysOneHundredCoins) {
  store->write_int("coins", 40);
  // Three showings pay 40 + 3 * 100 = 340, with one reward line logged for each.
  for (int i = 0; i < 3; ++i) {
    show();
    hide();
  }
  EXPECT_EQ(coins(), 340);
  EXPECT_EQ(reward_lines(), 3);
  EXPECT_TRUE(error_lines().empty()) << "no main menu is no error";
}

TEST_F(CompleteaddTest, TheBalanceStopsAtTheLargestStoredNumber) {
  // Adding 100 would pass the largest 32-bit number by 53, so the balance stops at 2147483647.
  store->write_int("coins", 2147483600);
  show();
  EXPECT_EQ(coins(), 2147483647);
}

TEST_F(CompleteaddTest, RateUsPanelOpensUntilThePlayerHasRated) {
  struct Case {
    int rate;
    bool opens;
  };
  for (const Case c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
    store->write_int("Rate", c.rate);
    // The rate-us panel is hidden again before each case, so that one left open by the case before
    // cannot pass for a new opening.
    complete->Rateus->set_active(false);
    show();
    EXPECT_EQ(complete->Rateus->active_self(), c.opens) << "Rate " << c.rate;
    hide();
  }
}

TEST_F(CompleteaddTest, RatingOpensTheStorePageAndLeavesThePanelOpen) {
  show();
  complete->rate_us();
  EXPECT_EQ(store->read_int("Rate"), 1);
  EXPECT_TRUE(complete->Rateus->active_self());
  const auto& requests = rt->system<Platform>().url_requests();
  // An assertion that ends the test, because requests[0] below must not be read from an empty
  // list.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].url, store_page);
  complete->CloseRate();
  hide();
  show();
  EXPECT_FALSE(complete->Rateus->active_self()) << "never again once rated";
}

TEST_F(CompleteaddTest, AStorePageThatCannotBeOpenedDoesNotCountAsRated) {
  // None of these addresses is opened, and the Rate key is not written either, so the player will
  // still be asked next time.
  for (const char* url : {"", "file:///etc/passwd", "market://details?id=furrow"}) {
    complete->storeUrl = url;
    complete->rate_us();
    EXPECT_FALSE(store->has_key("Rate")) << url;
  }
  EXPECT_FALSE(rt->system<Platform>().opened());
}

TEST_F(CompleteaddTest, ClosingHidesTheRateUsPanel) {
  show();
  // The flag is cleared first, so that the true found below must come from CloseRate.
  complete->Israte = false;
  complete->CloseRate();
  EXPECT_FALSE(complete->Rateus->active_self());
  EXPECT_TRUE(complete->Israte);
  EXPECT_TRUE(panel->active_self());
}

TEST_F(CompleteaddTest, TheMenuLabelShowsTheNewBalanceWhileTheMenuExists) {
  store->write_int("coins", 900);
  Ref<Label> label = live_menu_label();
  show();
  EXPECT_EQ(label->text(), "1000");
  // After this the static instance refers to a destroyed menu. The next showing has to notice
  // that, skip the label and still pay: 1000 + 100 = 1100 without an error.
  rt->destroy(MainMenu::instance->object());
  frames(1);
  hide();
  show();
  EXPECT_EQ(coins(), 1100);
  EXPECT_TRUE(error_lines().empty());
}

TEST_F(CompleteaddTest, CoinsArePaidBeforeABrokenMenuLabelEndsTheShowing) {
  live_menu_label();
  // The menu still exists but its label reference is empty, so the showing fails on the label. The
  // 100 coins are stored before that step and are kept.
  MainMenu::instance->TotalCoins = {};
  show();
  EXPECT_EQ(coins(), 100);
  EXPECT_EQ(error_lines().size(), 1u);
}

}  // namespace
}  // namespace furrow::game
