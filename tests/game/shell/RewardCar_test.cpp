/*
 * Drives the tractor offer panel with button clicks, then checks which unlock keys reach the
 * store, which buttons stay shown and what the label says. Stored values are written before
 * open_offer, because the panel reads the unlocks as it starts. Off Android a click is answered
 * within the call. After on_android the result comes from the host frames later, so the panel can
 * be gone by then.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/host_activity.hpp"
#include "engine/platform/platform.hpp"
#include "engine/store/profile_store.hpp"
#include "engine/ui/canvas.hpp"
#include "game/channel/Constant.hpp"
#include "game/channel/RewardNode.hpp"
#include "game/game_fixture.hpp"
#include "game/shell/RewardCar.hpp"

namespace furrow::game {
namespace {

// The tractor offer panel on the real assets (its yes button loads the main menu), with a bridge
// off Android, where every video counts as watched at once.
class RewardCarTest : public GameFixture {
 protected:
  RewardCarTest() { make_bridge(); }

  void make_bridge() {
    ObjectRef bridge = rt->create_object("Bridge");
    rt->add_component<Constant>(*bridge).isTest = false;
    rt->add_component<RewardNode>(*bridge);
  }

  // On Android the development host decides whether a video is watched.
  void on_android() {
    // The name must match the object created in make_bridge, since that object carries the
    // RewardNode.
    host->set_receiver("Bridge");
    rt->system<Platform>().set_host(host);
    rt->system<Platform>().set_android(true);
  }

  Ref<Button> button(const std::string& name, ObjectRef parent) {
    return Ref<Button>(rt->add_component<Button>(*rt->create_object(name, parent)));
  }

  // The three video buttons are the first three children; the scene's own field values for them
  // point elsewhere and are replaced at creation.
  RewardCar& open_offer() {
    ObjectRef holder = rt->create_object("TractorOffer");
    // The holder stays inactive while it is built, so RewardCar does not start before its three
    // leading children and its prompt exist. The order of the button calls fixes which child is
    // green, blue or orange.
    holder->set_active(false);
    RewardCar& offer = rt->add_component<RewardCar>(*holder);
    green = button("GreenVideo", holder);
    blue = button("BlueVideo", holder);
    orange = button("OrangeVideo", holder);
    offer.unlcokText = Ref<Label>(rt->add_component<Label>(*rt->create_object("Text", holder)));
    offer.bg = rt->create_object("Prompt", holder);
    offer.yesBtn = button("Yes", offer.bg);
    offer.noBtn = button("No", offer.bg);
    // All three fields begin as the No button, so finding green, blue and orange in them later
    // proves that the panel assigned them itself.
    offer.greenBtn = offer.buleBtn = offer.orangeBtn = offer.noBtn;
    holder->set_active(true);
    frames(1);
    return offer;
  }

  bool shown(const Ref<Button>& b) const { return b->owner().active_self(); }

  Ref<Button> green;
  Ref<Button> blue;
  Ref<Button> orange;
  std::shared_ptr<DevelopmentHost> host = std::make_shared<DevelopmentHost>();
};

TEST_F(RewardCarTest, ButtonsComeFromTheFirstThreeChildren) {
  RewardCar& offer = open_offer();
  EXPECT_EQ(offer.greenBtn, green);
  EXPECT_EQ(offer.buleBtn, blue);
  EXPECT_EQ(offer.orangeBtn, orange);
}

TEST_F(RewardCarTest, StartHidesTheButtonsOfUnlockedTractorsOnly) {
  // The comparison is with the exact text "true": "True" and "yes" leave the green and orange
  // buttons shown.
  store->write_text("unLockBlue", "true");
  store->write_text("unLockGreen", "True");
  store->write_text("unLockOrange", "yes");
  open_offer();
  EXPECT_TRUE(shown(green));
  EXPECT_FALSE(shown(blue));
  EXPECT_TRUE(shown(orange));
}

TEST_F(RewardCarTest, AWatchedVideoUnlocksTheTractorAndSaysSoInTheStoredLanguage) {
  struct Case {
    int button;
    std::string lang;
    std::string key;
    std::string message;
  };
  // Chinese is chosen by the exact text "zh" alone; the empty language and "ZH" both give the
  // English message.
  const Case cases[] = {
      {0, "en", "unLockGreen",
       "The green tractor has been unlocked, please go to the garage to select"},
      {0, "zh", "unLockGreen", "绿色拖拉机已解锁，请前往车库选择"},
      {1, "", "unLockBlue",
       "The blue tractor has been unlocked, please go to the garage to select"},
      {1, "zh", "unLockBlue", "蓝色拖拉机已解锁，请前往车库选择"},
      {2, "ZH", "unLockOrange",
       "Orange tractor has been unlocked, please go to the garage to select"},
      {2, "zh", "unLockOrange", "橙色拖拉机已解锁，请前往车库选择"},
  };
  for (const Case& c : cases) {
    // An empty store keeps an unlock of one case from hiding a button in the next. The bridge made
    // by the constructor belongs to the earlier process, so each case makes its own.
    store = make_memory_store();
    new_game_process();
    make_bridge();
    store->write_text("lang", c.lang);
    RewardCar& offer = open_offer();
    const Ref<Button> buttons[] = {green, blue, orange};
    buttons[c.button]->click();
    EXPECT_EQ(store->read_text(c.key), "true") << c.key;
    EXPECT_EQ(offer.unlcokText->text(), c.message) << c.key << " in " << c.lang;
    // Exactly the clicked button goes: for button 1, blue is hidden while green and orange stay
    // shown.
    for (int b = 0; b < 3; ++b) {
      EXPECT_EQ(shown(buttons[b]), b != c.button) << c.key << ", button " << b;
    }
  }
}

TEST_F(RewardCarTest, AVideoNotWatchedChangesNothing) {
  host->set_video(DevelopmentHost::Video::skip);
  on_android();
  RewardCar& offer = open_offer();
  green->click();
  // Three frames leave the host time to report the skipped video, so the missing key is a real
  // refusal and not a report still on its way.
  frames(3);
  EXPECT_FALSE(store->has_key("unLockGreen"));
  EXPECT_TRUE(shown(green));
  EXPECT_EQ(offer.unlcokText->text(), "");
}

TEST_F(RewardCarTest, AVideoReportedAfterThePanelHasGoneStillUnlocks) {
  on_android();
  open_offer();
  blue->click();
  // The panel is destroyed between the click and the report. The unlock must therefore be written
  // without the panel, and the one error line comes from the message that has no label left.
  rt->destroy(rt->find("TractorOffer"));
  frames(2);  // the host reports the watched video at the start of the next frame
  EXPECT_EQ(store->read_text("unLockBlue"), "true");
  EXPECT_EQ(error_lines().size(), 1u) << "the gone panel shows nothing";
}

TEST_F(RewardCarTest, YesLeadsToTheMainMenuWithTimeRunning) {
  RewardCar& offer = open_offer();
  // Time is stopped first, as otherwise a time scale of 1 after the click would prove nothing.
  rt->set_time_scale(0);
  offer.yesBtn->click();
  EXPECT_EQ(rt->time_scale(), 1);
  EXPECT_FALSE(offer.bg->active_self());
  // The click only asks for the scene; the load happens in the following frame, and time must
  // still be running after it.
  frames(1);
  EXPECT_EQ(rt->scene_name(), "MainMenu");
  EXPECT_EQ(rt->time_scale(), 1);
}

TEST_F(RewardCarTest, NoClosesThePromptAndStays) {
  RewardCar& offer = open_offer();
  rt->set_time_scale(0);
  offer.noBtn->click();
  EXPECT_EQ(rt->time_scale(), 1);
  EXPECT_FALSE(offer.bg->active_self());
  frames(1);
  EXPECT_EQ(rt->scene_position(), -1) << "no scene was loaded";
}

}  // namespace
}  // namespace furrow::game
