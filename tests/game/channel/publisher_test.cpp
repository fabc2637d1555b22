/*
 * Checks what a player meets on different channels and with different stored settings: languages,
 * overlay buttons, level locks, music, the pulsing button and the health notice. Publisher keeps
 * its bridge off Android, so the bridge answers from its fields and a video counts as watched at
 * once. The store outlives a relaunch, but the language manager reads it once per process, so the
 * order of store writes, first use and relaunches decides what a test sees. Many objects are built
 * inactive and then switched on, because their components act on fields and children at
 * activation.
 */
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "engine/store/profile_store.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input.hpp"
#include "game/channel/ButtonMgr.hpp"
#include "game/channel/ButtonScaleEff.hpp"
#include "game/channel/Constant.hpp"
#include "game/channel/Health.hpp"
#include "game/channel/LevelSelectBtn.hpp"
#include "game/channel/LocalizationText.hpp"
#include "game/channel/MusicManager.hpp"
#include "game/channel/RewardController.hpp"
#include "game/game_fixture.hpp"
#include "game/shell/LocalizationManager.hpp"

namespace furrow::game {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A bridge off Android on a chosen channel, on the test scenes.
class Publisher : public TestAssetsFixture {
 protected:
  Publisher() { open_bridge("xiaomi"); }

  // The channel is set before the first frame passes, and the instance is pointed at this bridge
  // by hand, so code that asks for the bridge finds the chosen channel. Clearing the log last
  // keeps start-up lines out of what the tests expect.
  void open_bridge(const std::string& channel) {
    ObjectRef bridge = rt->create_object("Bridge");
    Constant& constant = rt->add_component<Constant>(*bridge);
    constant.isTest = false;
    constant.sChannel = channel;
    Constant::instance = Ref<Constant>(constant);
    rt->add_component<RewardController>(*bridge);
    frames(1);
    log().clear();
  }
  void relaunch_on(const std::string& channel) {
    relaunch();
    open_bridge(channel);
  }
};

TEST_F(Publisher, LanguageTableFollowsTheLineFormat) {
  store->write_text("lang", "zh");
  LocalizationManager& texts = LocalizationManager::GetInstance();
  EXPECT_EQ(texts.GetValue("play"), "开始游戏");
  EXPECT_EQ(texts.GetValue("four"), "甲");
  EXPECT_EQ(texts.GetValue("case"), std::nullopt) << "keys keep their letter case";
  texts.setLang("fr");
  EXPECT_EQ(store->read_text("lang"), "fr");
  EXPECT_EQ(texts.GetValue("four"), "A") << "any language but zh reads English";
  EXPECT_EQ(texts.GetValue("play"), "Play") << "a repeated key keeps its first texts";
  // Exactly two errors: the bad lines of the table are reported, but looking up the absent key
  // "case" above added none.
  EXPECT_THAT(error_lines(),
              ElementsAre("My/lang:4: expected key=Chinese=English, got \"broken line\"",
                          "My/lang:5: the key \"play\" is there twice"));
  EXPECT_EQ(&LocalizationManager::GetInstance(), &texts);
}

TEST_F(Publisher, FirstUseTakesTheChannelDefaultOnlyWhenNoLanguageIsStored) {
  // Nothing is stored yet, so the channel decides: overseas gives "en" and stores it. The next
  // launch finds "en" in the store, so the xiaomi channel has no say.
  relaunch_on("overseas");
  EXPECT_EQ(LocalizationManager::GetInstance().language, "en");
  EXPECT_EQ(store->read_text("lang"), "en");
  relaunch_on("xiaomi");
  EXPECT_EQ(LocalizationManager::GetInstance().language, "en") << "the stored language wins";
  store->write_text("lang", "zh");
  EXPECT_EQ(LocalizationManager::GetInstance().language, "en") << "read once per process";
}

TEST_F(Publisher, OverlayButtonsShowByChannel) {
  struct Case {
    const char* channel;
    std::vector<BTN> shown;
  };
  // Each kind is tried on each channel, so the table below checks hidden buttons as well as shown
  // ones: LANG is expected on hw alone and MOREGAME on oppo alone.
  const std::vector<BTN> all = {BTN::REWARD, BTN::MOREGAME, BTN::YINSI, BTN::KEFU,
                                BTN::EXIT,   BTN::AGE,      BTN::LANG,  BTN::NATIVEICON};
  const Case cases[] = {
      {"none", {BTN::REWARD, BTN::EXIT, BTN::NATIVEICON}},
      {"overseas", {BTN::REWARD, BTN::EXIT, BTN::NATIVEICON}},
      {"oppo",
       {BTN::REWARD, BTN::MOREGAME, BTN::YINSI, BTN::KEFU, BTN::EXIT, BTN::AGE, BTN::NATIVEICON}},
      {"vivo", {BTN::REWARD, BTN::YINSI, BTN::KEFU, BTN::EXIT, BTN::AGE, BTN::NATIVEICON}},
      {"hwedu", {BTN::REWARD, BTN::YINSI, BTN::KEFU, BTN::EXIT, BTN::NATIVEICON}},
      {"hw", {BTN::REWARD, BTN::YINSI, BTN::EXIT, BTN::LANG, BTN::NATIVEICON}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channel);
    relaunch_on(c.channel);
    for (BTN kind : all) {
      ObjectRef button = rt->create_object("Button");
      // Kept inactive until the kind and the children are in place. The button decides when it is
      // switched on, and a hidden one has already turned itself off by the time set_active(true)
      // returns.
      button->set_active(false);
      rt->add_component<ButtonMgr>(*button).name = kind;
      if (kind == BTN::AGE) {
        rt->add_component<Image>(*rt->create_object("img", button));
        rt->create_object("Text", button);
      }
      button->set_active(true);
      bool expected = std::find(c.shown.begin(), c.shown.end(), kind) != c.shown.end();
      EXPECT_EQ(button->active_self(), expected) << EnumNames<BTN>::names[static_cast<int>(kind)];
    }
  }
}

TEST_F(Publisher, AgeButtonShowsThePictureUnder18AndTheTextFrom18) {
  relaunch_on("vivo");
  for (int age : {16, 18}) {
    Constant::instance->nAge = age;
    ObjectRef button = rt->create_object("Age");
    button->set_active(false);
    rt->add_component<ButtonMgr>(*button).name = BTN::AGE;
    ObjectRef img = rt->create_object("img", button);
    Image& picture = rt->add_component<Image>(*img);
    ObjectRef text = rt->create_object("Text", button);
    button->set_active(true);
    SCOPED_TRACE(age);
    EXPECT_EQ(img->active_self(), age < 18);
    EXPECT_EQ(text->active_self(), age >= 18);
    if (age < 18) {
      EXPECT_EQ(picture.picture()->name, "My/Textrues/16");
    }
  }
}

TEST_F(Publisher, LanguageToggleGoesToEnglishOnlyFromChinese) {
  const std::pair<const char*, const char*> cases[] = {{"zh", "en"}, {"en", "zh"}, {"", "zh"}};
  for (auto [before, after] : cases) {
    // Each pair needs a new process: the manager reads the store at its first use, so the starting
    // language has to be written after the relaunch and before the toggle.
    relaunch_on("hw");
    store->write_text("lang", before);
    ObjectRef button = rt->create_object("Lang");
    ButtonMgr& toggle = rt->add_component<ButtonMgr>(*button);
    toggle.changeLang();
    EXPECT_EQ(store->read_text("lang"), after);
    EXPECT_EQ(LocalizationManager::GetInstance().language, after);
  }
}

class LevelButtons : public Publisher {
 protected:
  // Builds the children the component finds for itself: the tests read lockImg and buttonNum
  // without ever setting them. The level number has to be set while the object is still inactive.
  LevelSelectBtn& button(int level) {
    ObjectRef object = rt->create_object("Level" + std::to_string(level));
    object->set_active(false);
    rt->add_component<Button>(*object);
    rt->create_object("Lock", object);
    rt->add_component<Label>(*rt->create_object("Num", object));
    LevelSelectBtn& made = rt->add_component<LevelSelectBtn>(*object);
    made.levelName = level;
    object->set_active(true);
    return made;
  }
};

TEST_F(LevelButtons, UnlockOneLevelAtATimeByVideoAndTipOtherwise) {
  // With the counter at 3, level 4 is the next one (3 + 1) and a video opens it; level 5 is two
  // ahead, so its click leaves the counter at 3 and shows a tip. Off Android the video counts at
  // once, so the click on level 4 raises the counter to 4 and hides the lock.
  store->write_int("UnlockLevel", 3);
  store->write_text("lang", "en");
  RewardController::Instance->isReward = true;
  LevelSelectBtn& five = button(5);
  LevelSelectBtn& four = button(4);
  frames(2);
  EXPECT_TRUE(five.lockImg->active_self());
  EXPECT_EQ(five.buttonNum->text(), "5");
  rt->system<Input>().click(five.owner().require<Button>());
  frames(1);
  EXPECT_EQ(store->read_int("UnlockLevel"), 3);
  EXPECT_THAT(log_texts(), Contains("showTip：Please unlock the previous level first"));
  rt->system<Input>().click(four.owner().require<Button>());
  frames(2);
  EXPECT_EQ(store->read_int("UnlockLevel"), 4);
  EXPECT_THAT(log_texts(), Contains("解锁新关卡"));
  EXPECT_FALSE(four.lockImg->active_self());
}

TEST_F(LevelButtons, WithoutVideosTheTipIsInTheCurrentLanguage) {
  store->write_text("lang", "zh");
  RewardController::Instance->isReward = false;
  LevelSelectBtn& two = button(2);
  two.LoadSelectScene();
  EXPECT_THAT(log_texts(), Contains("showTip：关卡还未解锁"));
}

TEST_F(LevelButtons, AnUnlockedLevelLoadsTheSceneOfItsNumber) {
  LevelSelectBtn& one = button(1);
  one.LoadSelectScene();
  EXPECT_EQ(store->read_int("Current_Level"), 1);
  EXPECT_EQ(store->read_int("UnlockLevel", -1), -1)
      << "level 1 writes the counter only when it reads 0";
  // The test scene list has no scene '1', so the error that names it shows which scene was asked
  // for.
  frames(1);
  EXPECT_THAT(error_lines(), Contains("no scene named '1' in the scene list"));
}

TEST_F(Publisher, MusicKeyDrivesTheListenerAndItsSwitch) {
  ObjectRef holder = rt->create_object("Music");
  MusicManager& music = rt->add_component<MusicManager>(*holder);
  music.music_on = rt->create_object("On");
  music.music_off = rt->create_object("Off");
  EXPECT_EQ(store->read_int("music"), 1);
  struct Case {
    int music;
    float volume;
    bool on_shown;
  };
  // 0 mutes. 2 is there to show that a value other than 1 also counts as on, with the volume at 1
  // and not 2.
  for (const Case& c : {Case{0, 0, false}, Case{1, 1, true}, Case{2, 1, true}}) {
    music.setMusic(c.music);
    frames(1);
    EXPECT_EQ(rt->system<Audio>().volume(), c.volume) << c.music;
    EXPECT_EQ(music.music_on->active_self(), c.on_shown) << c.music;
    EXPECT_EQ(music.music_off->active_self(), !c.on_shown) << c.music;
  }
}

TEST_F(Publisher, ButtonPulseHandsOverToTheAnimationWhenPaused) {
  ObjectRef holder = rt->create_object("Pulse");
  holder->set_active(false);
  Animator& animation = rt->add_component<Animator>(*holder);
  ButtonScaleEff& pulse = rt->add_component<ButtonScaleEff>(*holder);
  // Set before activation, where the end scale is checked: 0.5 is refused with an error line and
  // replaced by 1.4.
  pulse.scaleEndValue = 0.5f;
  holder->set_active(true);
  EXPECT_THAT(error_lines(), Contains("缩放参数错误，请重新设置"));
  EXPECT_EQ(pulse.scaleEndValue, 1.4f);
  EXPECT_FALSE(animation.enabled());
  // After 50 frames the scale is past 1.3 on its way to 1.4; within 20 more it has turned, and
  // isAdd is false.
  frames(50);
  EXPECT_GT(holder->local_scale().x, 1.3f);
  frames(20);
  EXPECT_FALSE(pulse.isAdd) << "it turns at the largest scale";
  rt->set_time_scale(0);
  frames(2);
  EXPECT_TRUE(animation.enabled());
  rt->set_time_scale(1);
  frames(10);
  EXPECT_EQ(rt->running_sequences(), 0u) << "the pulse does not resume by code";
}

TEST_F(Publisher, HealthNoticeStaysThreeSecondsExceptOnThreeChannels) {
  struct Case {
    const char* channel;
    bool notice;
    const char* lang;
  };
  // The test scenes have no MainMenu, so this error marks the moment the menu is asked for.
  const std::string no_menu = "no scene named 'MainMenu' in the scene list";
  for (const Case& c : {Case{"none", false, "zh"}, Case{"overseas", false, "en"},
                        Case{"hwedu", false, "zh"}, Case{"xiaomi", true, "zh"}}) {
    SCOPED_TRACE(c.channel);
    relaunch_on(c.channel);
    // "fr" is not the language of any case here, so reading "zh" or "en" afterwards proves that
    // the stored one was overwritten.
    store->write_text("lang", "fr");
    ObjectRef holder = rt->create_object("Health");
    holder->set_active(false);
    Health& health = rt->add_component<Health>(*holder);
    health.health = rt->create_object("Notice");
    holder->set_active(true);
    EXPECT_EQ(health.health->active_self(), c.notice);
    EXPECT_EQ(store->read_text("lang"), c.lang) << "the channel's language, at every launch";
    frames(1);
    EXPECT_EQ(error_lines().size(), c.notice ? 0u : 1u) << "the menu is asked for at once";
    // With the frame above this makes 181, just over three seconds at 60 frames a second. On
    // channels without the notice the error must still stand alone: the menu is asked for once.
    frames(180);
    EXPECT_THAT(error_lines(), ElementsAre(no_menu));
  }
}

}  // namespace
}  // namespace furrow::game

namespace furrow::game {
namespace {

// A process on an asset folder without the language table.
class LanguageResource : public GameFixture {
 protected:
  LanguageResource() : GameFixture(empty_assets()) {}

  // Static because its result goes to the base constructor, before this class's own part exists.
  // The folder is made if absent but never emptied, so nothing may be put into it.
  static std::string empty_assets() {
    auto root = std::filesystem::temp_directory_path() / "furrow_no_lang";
    std::filesystem::create_directories(root);
    return root.string();
  }
};

TEST_F(LanguageResource, AMissingTableIsReportedAndLabelsKeepTheirText) {
  store->write_text("lang", "en");
  ObjectRef holder = rt->create_object("Title");
  holder->set_active(false);
  rt->add_component<Label>(*holder).set_text("Furrow");
  rt->add_component<LocalizationText>(*holder).key = "title";
  holder->set_active(true);
  frames(1);
  EXPECT_EQ(holder->require<Label>().text(), "Furrow");
  ASSERT_FALSE(log().lines().empty());
  EXPECT_THAT(log().lines().front().text, HasSubstr("My/lang: unknown text resource 'My/lang'"));
}

}  // namespace
}  // namespace furrow::game
