/*
 * Tests the main menu from its creation through the garage and the missions to its pages and sound
 * buttons. open_menu builds a menu with known pieces, and tests then call its operations directly
 * and compare the store with what is shown. Coins, unlocks and the chosen colour live in the
 * store, while levelNo and the instance are static. Whatever creation reads must therefore be set
 * before open_menu, and a case that relaunches needs its own store and bridge.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/canvas.hpp"
#include "game/channel/Constant.hpp"
#include "game/game_fixture.hpp"
#include "game/shell/MainMenu.hpp"

namespace furrow::game {
namespace {

// A main menu on objects made here, saved as the scene would have them: only the red tractor
// ticked and glowing, every lock and price badge and mission lock shown, the first model shown.
class MainMenuTest : public TestAssetsFixture {
 protected:
  MainMenuTest() { make_bridge(); }

  // Kept apart from the constructor because tests that relaunch for each case need a new bridge
  // every time.
  void make_bridge() {
    ObjectRef object = rt->create_object("Bridge");
    bridge = Ref<Constant>(rt->add_component<Constant>(*object));
  }

  // Test mode: no videos are offered. Off Android: every video counts as watched at once.
  void videos_offered(bool offered) { bridge->isTest = !offered; }

  ObjectRef part(const std::string& name, bool active = true) {
    ObjectRef object = rt->create_object(name);
    object->set_active(active);
    return object;
  }

  Ref<Label> label(const std::string& name) {
    return Ref<Label>(rt->add_component<Label>(*part(name)));
  }

  // Builds the menu on an inactive object, then shows it and runs one frame (creation and start).
  MainMenu& open_menu() {
    ObjectRef object = part("MainMenu", false);
    MainMenu& m = rt->add_component<MainMenu>(*object);
    // Pointers to members let two loops fill the fields, one with shown and one with hidden
    // objects. A field in neither list stays empty unless it is set below.
    ObjectRef MainMenu::*shown[] = {
        &MainMenu::Menu,       &MainMenu::s1,         &MainMenu::greenLock, &MainMenu::blueLock,
        &MainMenu::orangeLock, &MainMenu::redtick,    &MainMenu::redGlow,   &MainMenu::GreenPrice,
        &MainMenu::BluePrice,  &MainMenu::OrangePrice};
    ObjectRef MainMenu::*hidden[] = {
        &MainMenu::Levels,          &MainMenu::s2,         &MainMenu::greentick,
        &MainMenu::bluetick,        &MainMenu::orangetick, &MainMenu::GreenGlow,
        &MainMenu::BlueGlow,        &MainMenu::OrangeGlow, &MainMenu::videoDlg,
        &MainMenu::novideoText,     &MainMenu::lading,     &MainMenu::tractorSelection,
        &MainMenu::playloadinghere, &MainMenu::enviroment, &MainMenu::Loading_2};
    for (auto member : shown) m.*member = part("shown");
    for (auto member : hidden) m.*member = part("hidden", false);
    // Mission 1 has no lock, so lockImages[k] belongs to mission k + 2: index 0 is mission 2 and
    // index 13 is mission 15.
    for (int n = 2; n <= 15; ++n) m.lockImages.push_back(part("Lock" + std::to_string(n)));
    for (int k = 0; k < 4; ++k) m.Car.push_back(part("Car" + std::to_string(k), k == 0));
    m.ScoreText = label("ScoreText");
    m.ScoreText1 = label("ScoreText1");
    m.TotalCoins = label("TotalCoins");
    object->set_active(true);
    // Activation creates the menu; the frame is needed for its start, which stores the defaults
    // and fills the labels.
    frames(1);
    return m;
  }

  int coins() const { return store->read_int("coins"); }
  std::string tractor() const { return store->read_text("tractor"); }

  Ref<Constant> bridge;
};

// ---- creation ----

TEST_F(MainMenuTest, CreationStoresFirstLaunchDefaultsAndShowsTheBalance) {
  store->write_int("coins", 750);
  // Time is stopped so that the check for 1 shows that the start sets it running.
  rt->set_time_scale(0);
  MainMenu& menu = open_menu();
  EXPECT_EQ(store->read_int("PrivacyPolicy"), 1);
  EXPECT_EQ(store->read_int("levels"), 1);
  EXPECT_EQ(tractor(), "red");
  EXPECT_EQ(rt->time_scale(), 1);
  EXPECT_TRUE(menu.enviroment->active_self());
  EXPECT_EQ(MainMenu::instance.try_get(), &menu);
  EXPECT_EQ(menu.whichTractor, "nothing");
  EXPECT_EQ(menu.tcoins, 750);
  for (const auto& coin_label : {menu.ScoreText, menu.ScoreText1, menu.TotalCoins}) {
    EXPECT_EQ(coin_label->text(), "750");
  }
  EXPECT_EQ(menu.G_Tractor, 1500);
  EXPECT_EQ(menu.B_Tractor, 5000);
  EXPECT_EQ(menu.Orange_Tractor, 3000);
}

TEST_F(MainMenuTest, EnvironmentIsShownAtCreationBeforeTheSceneStarts) {
  ObjectRef object = part("MainMenu", false);
  MainMenu& menu = rt->add_component<MainMenu>(*object);
  menu.enviroment = part("enviroment", false);
  // No frame follows, so creation has run but the start has not. The fallback of -1 tells a
  // missing key from a stored 0.
  object->set_active(true);
  EXPECT_TRUE(menu.enviroment->active_self());
  EXPECT_EQ(store->read_int("PrivacyPolicy", -1), -1) << "the rest waits for the start";
}

TEST_F(MainMenuTest, StoredLevelsAboveZeroAreKept) {
  store->write_int("levels", 6);
  open_menu();
  EXPECT_EQ(store->read_int("levels"), 6);
}

TEST_F(MainMenuTest, MissionLocksHiddenAtCreation) {
  struct Case {
    int level_no;
    std::vector<std::string> keys_set_to_1;
    std::vector<int> missions_unlocked;
  };
  // Key "Level" + k stands for mission k + 2, so "Level9" opens mission 11. Apart from the keys,
  // levelNo opens its own mission: 6 hides the lock of mission 6 without "Level4" being set.
  // Number 1 has no lock to hide.
  const Case cases[] = {
      {0, {}, {}},
      {0, {"Level9"}, {11}},
      {0, {"Level13"}, {15}},
      {0, {"Level0", "Level4"}, {2, 6}},
      {6, {}, {6}},  // back from a next-mission button, "Level4" still 0
      {1, {}, {}},
  };
  for (const Case& c : cases) {
    store = make_memory_store();
    relaunch();
    make_bridge();
    // Set before open_menu, because creation uses it to choose a lock to hide.
    MainMenu::levelNo = c.level_no;
    for (const auto& key : c.keys_set_to_1) store->write_int(key, 1);
    // Mission 7 must stay locked in every case, as a stored 2 does not count.
    store->write_int("Level5", 2);  // only 1 means unlocked by a video
    MainMenu& menu = open_menu();
    for (int n = 2; n <= 15; ++n) {
      const bool unlocked = std::find(c.missions_unlocked.begin(), c.missions_unlocked.end(), n) !=
                            c.missions_unlocked.end();
      EXPECT_EQ(menu.lockImages[n - 2]->active_self(), !unlocked)
          << "mission " << n << " with levelNo " << c.level_no;
    }
  }
}

TEST_F(MainMenuTest, StoredTractorColour) {
  struct Case {
    std::string stored;
    std::string after;
    bool red_ticks_reset;
  };
  // Only the exact texts "green", "blue" and "orange" are kept here. An empty text, "Red" with a
  // capital and "purple" are all replaced by "red".
  const Case cases[] = {
      {"", "red", true},         {"Red", "red", true},    {"purple", "red", true},
      {"green", "green", false}, {"blue", "blue", false}, {"orange", "orange", false},
  };
  for (const Case& c : cases) {
    store = make_memory_store();
    relaunch();
    make_bridge();
    store->write_text("tractor", c.stored);
    ObjectRef object = part("MainMenu", false);
    MainMenu& menu = rt->add_component<MainMenu>(*object);
    // Saved the other way round from the usual scene, to see whether creation touches them.
    menu.redtick = part("redtick", false);
    menu.redGlow = part("redGlow", false);
    // The green and blue ticks start out shown and the red one hidden. A reset to red turns them
    // round, while a kept colour leaves them as saved, so even a stored "blue" does not clear the
    // green tick at creation.
    menu.greentick = part("greentick");
    menu.GreenGlow = part("GreenGlow");
    for (auto member : {&MainMenu::bluetick, &MainMenu::orangetick, &MainMenu::BlueGlow,
                        &MainMenu::OrangeGlow, &MainMenu::enviroment}) {
      menu.*member = part("other");
    }
    for (int n = 2; n <= 15; ++n) menu.lockImages.push_back(part("lock"));
    for (auto member : {&MainMenu::ScoreText, &MainMenu::ScoreText1, &MainMenu::TotalCoins}) {
      menu.*member = label("coins");
    }
    object->set_active(true);
    frames(1);
    EXPECT_EQ(tractor(), c.after) << "stored " << c.stored;
    EXPECT_EQ(menu.redtick->active_self(), c.red_ticks_reset) << c.stored;
    EXPECT_EQ(menu.redGlow->active_self(), c.red_ticks_reset) << c.stored;
    EXPECT_EQ(menu.greentick->active_self(), !c.red_ticks_reset) << c.stored;
    EXPECT_EQ(menu.bluetick->active_self(), !c.red_ticks_reset) << c.stored;
  }
}

TEST_F(MainMenuTest, SavedUnlocksHideBadgesOnlyForTheExactTextTrue) {
  store->write_text("unLockOrange", "true");
  // "True" and "yes" are not accepted, so the blue and green badges stay.
  store->write_text("unLockBlue", "True");
  store->write_text("unLockGreen", "yes");
  MainMenu& menu = open_menu();
  EXPECT_FALSE(menu.orangeLock->active_self());
  EXPECT_FALSE(menu.OrangePrice->active_self());
  EXPECT_TRUE(menu.blueLock->active_self());
  EXPECT_TRUE(menu.BluePrice->active_self());
  EXPECT_TRUE(menu.greenLock->active_self());
}

// ---- the garage ----

TEST_F(MainMenuTest, PurchasesNeedTheWholePrice) {
  using Op = void (MainMenu::*)();
  struct Case {
    Op select;
    const char* key;
    const char* colour;
    const char* name;
    int price;
    int coins;
    bool bought;
  };
  // The price itself is enough and one coin less is not: 1500 buys green, 1499 does not. With 7200
  // coins blue leaves 7200 - 5000 = 2200.
  const Case cases[] = {
      {&MainMenu::greenTractorSelected, "unLockGreen", "green", "Green", 1500, 1500, true},
      {&MainMenu::greenTractorSelected, "unLockGreen", "green", "Green", 1500, 1499, false},
      {&MainMenu::BlueTractorSelected, "unLockBlue", "blue", "Blue", 5000, 5000, true},
      {&MainMenu::BlueTractorSelected, "unLockBlue", "blue", "Blue", 5000, 4999, false},
      {&MainMenu::BlueTractorSelected, "unLockBlue", "blue", "Blue", 5000, 7200, true},
      {&MainMenu::OrangeTractorSelected, "unLockOrange", "orange", "Orange", 3000, 3000, true},
      {&MainMenu::OrangeTractorSelected, "unLockOrange", "orange", "Orange", 3000, 2999, false},
  };
  for (const Case& c : cases) {
    store = make_memory_store();
    relaunch();
    make_bridge();
    // Videos are off, because a watched one would unlock the tractor that the player cannot pay
    // for and hide the refusal.
    videos_offered(false);
    store->write_int("coins", c.coins);
    MainMenu& menu = open_menu();
    (menu.*c.select)();
    const std::string where = std::string(c.colour) + " with " + std::to_string(c.coins);
    EXPECT_EQ(coins(), c.bought ? c.coins - c.price : c.coins) << where;
    EXPECT_EQ(store->read_text(c.key), c.bought ? "true" : "") << where;
    EXPECT_EQ(tractor(), c.bought ? c.colour : "red") << where;
    EXPECT_EQ(menu.redtick->active_self(), !c.bought) << where;
    // A refused purchase leaves the tractor's name waiting for a later reward; a paid one leaves
    // "nothing".
    EXPECT_EQ(menu.whichTractor, c.bought ? "nothing" : c.name) << where;
  }
}

TEST_F(MainMenuTest, ABoughtTractorIsTickedAndLosesItsBadges) {
  store->write_int("coins", 3000);
  MainMenu& menu = open_menu();
  menu.OrangeTractorSelected();
  EXPECT_TRUE(menu.orangetick->active_self());
  EXPECT_TRUE(menu.OrangeGlow->active_self());
  EXPECT_FALSE(menu.orangeLock->active_self());
  EXPECT_FALSE(menu.OrangePrice->active_self());
  for (auto other : {&MainMenu::redtick, &MainMenu::greentick, &MainMenu::bluetick,
                     &MainMenu::redGlow, &MainMenu::GreenGlow, &MainMenu::BlueGlow}) {
    EXPECT_FALSE((menu.*other)->active_self());
  }
  EXPECT_TRUE(menu.greenLock->active_self()) << "other badges stay";
}

TEST_F(MainMenuTest, AfterAPurchaseOnlyTheGarageLabelShowsTheNewBalance) {
  store->write_int("coins", 2000);
  MainMenu& menu = open_menu();
  menu.greenTractorSelected();
  // 2000 - 1500 = 500 appears on TotalCoins alone. The two score labels keep the balance that they
  // were given at the start.
  EXPECT_EQ(menu.TotalCoins->text(), "500");
  EXPECT_EQ(menu.ScoreText->text(), "2000");
  EXPECT_EQ(menu.ScoreText1->text(), "2000");
}

TEST_F(MainMenuTest, SelectingAnUnlockedTractorChargesNothing) {
  // The balance is well above the price of 5000, so a wrong charge would go through and be seen.
  store->write_int("coins", 9000);
  store->write_text("unLockBlue", "true");
  MainMenu& menu = open_menu();
  menu.BlueTractorSelected();
  EXPECT_EQ(coins(), 9000);
  EXPECT_EQ(tractor(), "blue");
  EXPECT_TRUE(menu.bluetick->active_self());
  menu.RedTractorSelected();
  EXPECT_EQ(coins(), 9000);
  EXPECT_EQ(tractor(), "red");
  EXPECT_TRUE(menu.redtick->active_self());
  EXPECT_TRUE(menu.redGlow->active_self());
  EXPECT_FALSE(menu.bluetick->active_self());
  EXPECT_FALSE(menu.BlueGlow->active_self());
}

TEST_F(MainMenuTest, AVideoUnlocksATractorForFreeAndSelectsItAtOnce) {
  videos_offered(true);
  // 20 coins are far below the price of 5000, so the selection falls through to the video. Off
  // Android it is rewarded within the call, and everything below can be checked without a frame.
  store->write_int("coins", 20);
  MainMenu& menu = open_menu();
  menu.BlueTractorSelected();
  EXPECT_EQ(store->read_text("unLockBlue"), "true");
  EXPECT_EQ(coins(), 20);
  EXPECT_EQ(tractor(), "blue");
  EXPECT_TRUE(menu.bluetick->active_self());
  EXPECT_FALSE(menu.blueLock->active_self());
  EXPECT_FALSE(menu.BluePrice->active_self());
  // The video path keeps the waiting name, unlike a paid purchase.
  EXPECT_EQ(menu.whichTractor, "Blue");
}

TEST_F(MainMenuTest, WithoutVideosATooDearTractorOnlyRemembersItsName) {
  videos_offered(false);
  // The store holds no coins here, so neither way of getting the tractor is open.
  MainMenu& menu = open_menu();
  menu.greenTractorSelected();
  EXPECT_EQ(store->read_text("unLockGreen"), "");
  EXPECT_EQ(tractor(), "red");
  EXPECT_TRUE(menu.greenLock->active_self());
  EXPECT_EQ(menu.whichTractor, "Green");
}

TEST_F(MainMenuTest, OffAndroidWithoutVideosTheTipIsShown) {
  bridge->isTest = false;
  bridge->bReward = false;
  MainMenu& menu = open_menu();
  // Lines logged while the menu opened are dropped, so the search below sees what the two
  // operations wrote.
  log().clear();
  menu.OrangeTractorSelected();
  // Mission 4 is still locked, so this takes the mission branch and logs a tip of its own,
  // different from the tractor's.
  menu.Level<4>();
  const std::vector<std::string> lines = log_texts();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "showTip：该车辆尚未解锁"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "showTip：该关卡尚未解锁"), lines.end());
}

// On Android the reward arrives later; by then the menu may be gone. The unlock must still be
// kept, and the missing menu ends the action with an error instead of touching freed memory.
TEST_F(MainMenuTest, ALateVideoRewardAfterTheMenuIsGoneStillUnlocks) {
  auto host = std::make_shared<DevelopmentHost>();
  host->set_reward(true);
  // The skipped video leaves the tractor locked, so the test can fire the reward itself at a
  // moment of its choosing.
  host->set_video(DevelopmentHost::Video::skip);
  rt->system<Platform>().set_android(true);
  rt->system<Platform>().set_host(host);
  bridge->isTest = false;
  MainMenu& menu = open_menu();
  menu.greenTractorSelected();
  EXPECT_EQ(store->read_text("unLockGreen"), "");
  rt->destroy(menu.object());
  frames(1);
  // The test calls the event directly, so the exception arrives here. The key found afterwards
  // proves that the unlock is stored before the menu is touched.
  EXPECT_THROW(bridge->run_reward_event(), MissingReference);
  EXPECT_EQ(store->read_text("unLockGreen"), "true");
}

TEST_F(MainMenuTest, ABrokenCoinLabelNeverTakesCoinsWithoutUnlocking) {
  store->write_int("coins", 1600);
  MainMenu& menu = open_menu();
  // Destroying the label makes the purchase fail at its last visible step.
  rt->destroy(menu.TotalCoins->object());
  frames(1);
  EXPECT_THROW(menu.greenTractorSelected(), MissingReference);
  // The price was taken, 1600 - 1500 = 100, and the unlock was stored as well. Both writes must
  // stay ahead of the label update, or a failure there could cost coins for nothing.
  EXPECT_EQ(coins(), 100);
  EXPECT_EQ(store->read_text("unLockGreen"), "true");
}

TEST_F(MainMenuTest, GrantTractorRewardGrantsTheWaitingTractorThenClosesTheDialog) {
  struct Case {
    std::string which;
    const char* key;
    const char* colour;
  };
  // The waiting name has to match with its capital: "green" grants nothing, just like "nothing",
  // and the colour stays red.
  const Case cases[] = {{"Green", "unLockGreen", "green"},
                        {"Blue", "unLockBlue", "blue"},
                        {"Orange", "unLockOrange", "orange"},
                        {"nothing", nullptr, "red"},
                        {"green", nullptr, "red"}};
  for (const Case& c : cases) {
    store = make_memory_store();
    relaunch();
    make_bridge();
    MainMenu& menu = open_menu();
    menu.videoDlg->set_active(true);
    menu.novideoText->set_active(true);
    // Written after open_menu, because creation sets the name back to "nothing".
    menu.whichTractor = c.which;
    menu.grantTractorRew();
    // A null key marks a case without an unlock; for those the unchanged colour is the check.
    if (c.key) {
      EXPECT_EQ(store->read_text(c.key), "true") << c.which;
    }
    EXPECT_EQ(tractor(), c.colour) << c.which;
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(menu.videoDlg->active_self());
    EXPECT_FALSE(menu.novideoText->active_self());
  }
}

TEST_F(MainMenuTest, NoVideoMessageIsShownByBothOperationsAndHiddenWithTheDialog) {
  MainMenu& menu = open_menu();
  // Despite its name this shows the text, as novideotext does further down; closing the dialog is
  // what hides it.
  menu.closeNoVtext();
  EXPECT_TRUE(menu.novideoText->active_self());
  menu.CloseWatchVideoDlg();
  EXPECT_FALSE(menu.novideoText->active_self());
  menu.novideotext();
  EXPECT_TRUE(menu.novideoText->active_self());
  menu.watchVideoFtn();
  EXPECT_TRUE(MainMenu::fromtracreward);
}

TEST_F(MainMenuTest, GarageArrowsShowTheNeighbourOfTheModelNumber) {
  struct Case {
    bool back;
    int num;
    int shown;  // -1: all four hidden
  };
  // Model numbers count from 1 and Car from 0. BackCar(n) shows Car[n - 2] for n from 2 to 4, and
  // NextCar(n) shows Car[n] for n from 1 to 3. Any other number here hides all four: BackCar(5)
  // does not fall back to the last model.
  const Case cases[] = {{true, 1, -1}, {true, 2, 0},   {true, 3, 1},   {true, 4, 2},
                        {true, 5, -1}, {false, 0, -1}, {false, 1, 1},  {false, 2, 2},
                        {false, 3, 3}, {false, 4, -1}, {false, -2, -1}};
  MainMenu& menu = open_menu();
  for (const Case& c : cases) {
    // All models are shown before each call, so every hidden one was hidden by the call itself.
    for (auto& car : menu.Car) car->set_active(true);
    c.back ? menu.BackCar(c.num) : menu.NextCar(c.num);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(menu.Car[k]->active_self(), k == c.shown)
          << (c.back ? "BackCar " : "NextCar ") << c.num << " model " << k;
    }
  }
}

TEST_F(MainMenuTest, GarageArrowsSkipAMissingModel) {
  MainMenu& menu = open_menu();
  // The first entry now refers to a destroyed object. The arrow has to pass over it, or the model
  // at index 2 would never be shown.
  rt->destroy(menu.Car[0]);
  frames(1);
  menu.NextCar(2);
  EXPECT_TRUE(menu.Car[2]->active_self());
}

// ---- missions ----

TEST_F(MainMenuTest, AnUnlockedMissionShowsTheOverlayAndLoadsTheGameplayScene) {
  MainMenu& menu = open_menu();
  // Index 5 is the lock of mission 7, as 7 - 2 = 5. Whether a mission is open is decided by its
  // lock image being hidden.
  menu.lockImages[5]->set_active(false);
  menu.Level<7>();
  EXPECT_EQ(MainMenu::levelNo, 7);
  EXPECT_TRUE(menu.lading->active_self());
  // The load is carried out in the next frame, so its error is not logged before this.
  frames(1);
  EXPECT_EQ(error_lines(), std::vector<std::string>{"no scene named 'GamePlay' in the scene list"})
      << "the test scene list has no gameplay scene: the load is reported";
}

TEST_F(MainMenuTest, MissionOneAlwaysStartsAndAsksForTheSceneAsGameplay) {
  MainMenu& menu = open_menu();
  // A number left from another mission, to show that Level1 replaces it.
  MainMenu::levelNo = 9;
  menu.Level1();
  EXPECT_EQ(MainMenu::levelNo, 1);
  EXPECT_TRUE(menu.lading->active_self());
  frames(1);
  EXPECT_EQ(error_lines(), std::vector<std::string>{"no scene named 'Gameplay' in the scene list"});
}

TEST_F(MainMenuTest, ALockedMissionWithoutVideosKeepsOnlyTheNewNumber) {
  videos_offered(false);
  MainMenu& menu = open_menu();
  menu.Level<11>();
  // The number changes even though the mission does not start, so levelNo alone does not mean that
  // a mission is running.
  EXPECT_EQ(MainMenu::levelNo, 11);
  EXPECT_FALSE(menu.lading->active_self());
  // Mission 11 has the lock at index 9 and the key "Level9", both from 11 - 2.
  EXPECT_TRUE(menu.lockImages[9]->active_self());
  EXPECT_FALSE(store->has_key("Level9"));
}

TEST_F(MainMenuTest, AVideoUnlocksALockedMissionWithoutStartingIt) {
  videos_offered(true);
  MainMenu& menu = open_menu();
  // The first press spends itself on the video: it stores "Level13" and hides the lock at index
  // 13. Since the lock is now hidden, the second press starts the mission.
  menu.Level<15>();
  EXPECT_EQ(store->read_int("Level13"), 1);
  EXPECT_FALSE(menu.lockImages[13]->active_self());
  EXPECT_FALSE(menu.lading->active_self()) << "it starts when pressed again";
  menu.Level<15>();
  EXPECT_TRUE(menu.lading->active_self());
}

TEST_F(MainMenuTest, AMissionNumberWithoutALockImageEndsTheOperation) {
  MainMenu& menu = open_menu();
  // 16 would need index 14, one past the last lock, and 1 would need index -1. Both must be
  // refused before the list is read and before the overlay is shown.
  EXPECT_THROW(menu.ChangeLevel(16), MissingReference);
  EXPECT_THROW(menu.ChangeLevel(1), MissingReference);
  EXPECT_FALSE(menu.lading->active_self());
}

// ---- pages and sound ----

TEST_F(MainMenuTest, PlayShowsTheLoadingPageThenTheGarage) {
  MainMenu& menu = open_menu();
  menu.Play();
  EXPECT_FALSE(menu.Menu->active_self());
  EXPECT_TRUE(menu.playloadinghere->active_self());
  // At 60 frames a second the second loading page is due after 2.5 s, or 150 frames. It is absent
  // at 147 and present at 153.
  frames(147);  // 2.45 s
  EXPECT_FALSE(menu.Loading_2->active_self());
  frames(6);
  EXPECT_TRUE(menu.Loading_2->active_self());
  EXPECT_FALSE(menu.tractorSelection->active_self());
  // Another 2.5 s lead to the garage: 153 + 150 = 303 frames leave the same small margin of three.
  frames(150);
  EXPECT_TRUE(menu.tractorSelection->active_self());
  EXPECT_FALSE(menu.playloadinghere->active_self());
}

TEST_F(MainMenuTest, PagesMoveBetweenGarageMissionsAndMenu) {
  MainMenu& menu = open_menu();
  menu.tractorSelection->set_active(true);
  menu.TStoLs();
  EXPECT_FALSE(menu.tractorSelection->active_self());
  EXPECT_TRUE(menu.Levels->active_self());
  menu.LsbacktoTs();
  EXPECT_TRUE(menu.tractorSelection->active_self());
  EXPECT_FALSE(menu.Levels->active_self());
  menu.TStoLs();
  // BackTS returns from the missions to the garage just as LsbacktoTs does, so the list is opened
  // again to test it separately.
  menu.BackTS();
  EXPECT_TRUE(menu.tractorSelection->active_self());
  EXPECT_FALSE(menu.Levels->active_self());
  // open_menu leaves the menu page shown, so it is hidden first to make its return visible.
  menu.Menu->set_active(false);
  menu.BackCars();
  EXPECT_TRUE(menu.Menu->active_self());
  EXPECT_FALSE(menu.tractorSelection->active_self());
}

TEST_F(MainMenuTest, SoundButtonsSwitchTheListener) {
  MainMenu& menu = open_menu();
  Audio& audio = rt->system<Audio>();
  // SoundOn is the operation that silences: it pauses the listener and sets its volume to 0.
  // SoundOff undoes both, and each of them also swaps the two button images.
  menu.SoundOn();
  EXPECT_EQ(MainMenu::a, 1);
  EXPECT_TRUE(audio.paused());
  EXPECT_EQ(audio.volume(), 0);
  EXPECT_FALSE(menu.s1->active_self());
  EXPECT_TRUE(menu.s2->active_self());
  menu.SoundOff();
  EXPECT_EQ(MainMenu::a, 2);
  EXPECT_FALSE(audio.paused());
  EXPECT_EQ(audio.volume(), 1);
  EXPECT_TRUE(menu.s1->active_self());
  EXPECT_FALSE(menu.s2->active_self());
}

}  // namespace
}  // namespace furrow::game
