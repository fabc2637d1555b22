// The phone-like desktop run: Android through the development host, with stand-in videos.
#include <gtest/gtest.h>

#include "app/phone.hpp"
#include "app/stand_in_video.hpp"
#include "engine/platform/platform.hpp"
#include "engine/store/profile_store.hpp"
#include "game/channel/Constant.hpp"
#include "game/game_fixture.hpp"
#include "game/shell/MainMenu.hpp"

namespace furrow::game {
namespace {

TEST(StandInVideo, CountsDownAndRunsItsActionOnceAtTheEnd) {
  StandInVideo video;
  int watched = 0;
  video.start([&] { ++watched; });
  EXPECT_EQ(video.countdown(), 5);
  video.advance(4.5);
  EXPECT_EQ(video.countdown(), 1);
  EXPECT_EQ(watched, 0);
  video.advance(0.5);
  EXPECT_EQ(watched, 1);
  EXPECT_FALSE(video.playing());
  video.advance(10);
  EXPECT_EQ(watched, 1);
}

TEST(StandInVideo, ClosedEarlyItRunsNothing) {
  struct Case {
    const char* name;
    void (*close)(StandInVideo&);
  };
  const Rect& button = StandInVideo::close_button;
  static const glm::vec2 on_button{button.x + button.width / 2, button.y + button.height / 2};
  const Case cases[] = {
      {"close button", [](StandInVideo& v) { v.tap(on_button); }},
      {"back key", [](StandInVideo& v) { v.back(); }},
      {"another video asked for", [](StandInVideo& v) { v.start([] {}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StandInVideo video;
    int watched = 0;
    video.start([&] { ++watched; });
    video.tap({0.5f, 0.5f});  // the middle of the picture is no close button
    EXPECT_TRUE(video.playing());
    video.advance(4.9);
    c.close(video);
    video.advance(1);
    while (video.playing()) video.advance(1);  // a following video may end; this one never
    EXPECT_EQ(watched, 0);
  }
}

// The game launched as the phone run makes it: the bridge from the scene list asks the host.
class PhoneRunTest : public GameFixture {
 protected:
  PhoneRunTest() {
    host = act_as_phone(*rt, video, "oppo");
    rt->start();
    frames(1);
  }

  StandInVideo video;
  std::shared_ptr<DevelopmentHost> host;
};

TEST_F(PhoneRunTest, TheBridgeAsksTheDevelopmentHostAsOnAndroid) {
  EXPECT_TRUE(rt->system<Platform>().is_android());
  EXPECT_EQ(Constant::instance->getChannel(), "oppo");
  EXPECT_TRUE(Constant::instance->getReward());
  ASSERT_FALSE(host->calls().empty());
  EXPECT_EQ(host->calls().back().method, "getReward");
}

TEST_F(PhoneRunTest, ClosingTheVideoEarlyGrantsNothingAndWatchingItGrantsOnce) {
  int granted = 0;
  Constant::instance->openVideo([&] { ++granted; });
  ASSERT_TRUE(video.playing());
  video.advance(3);
  video.back();
  frames(60);
  EXPECT_EQ(granted, 0);

  Constant::instance->openVideo([&] { ++granted; });
  video.advance(StandInVideo::length_seconds);
  EXPECT_EQ(granted, 0) << "the report reaches the game at its next frame";
  frames(1);
  EXPECT_EQ(granted, 1);
  frames(60);
  EXPECT_EQ(granted, 1);
}

// As a phone player meets it: a tractor too dear for the coins, unlocked by a video.
TEST_F(PhoneRunTest, TheGarageUnlocksATractorOnlyForAVideoWatchedToTheEnd) {
  open_scene("MainMenu");
  auto* menu = dynamic_cast<MainMenu*>(rt->behaviours_of("MainMenu").at(0));
  ASSERT_NE(menu, nullptr);
  menu->greenTractorSelected();
  ASSERT_TRUE(video.playing());
  video.tap({StandInVideo::close_button.x + 0.01f, StandInVideo::close_button.y + 0.01f});
  frames(30);
  EXPECT_EQ(store->read_text("unLockGreen"), "");
  EXPECT_TRUE(menu->greenLock->active_self());

  menu->greenTractorSelected();
  ASSERT_TRUE(video.playing());
  video.advance(StandInVideo::length_seconds);
  frames(1);
  EXPECT_EQ(store->read_text("unLockGreen"), "true");
  EXPECT_EQ(store->read_text("tractor"), "green");
  EXPECT_FALSE(menu->greenLock->active_self());
}

}  // namespace
}  // namespace furrow::game
