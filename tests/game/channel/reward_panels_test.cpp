/*
 * Starts the bridge object from its data file and checks the reward controller, its canvases and
 * their panels by what they show, what they log and which calls reach the host. The controller
 * picks its canvas and asks for videos at start-up, so overrides and host answers come before
 * start_bridge. A panel opens either through the controller, which may send the request to the
 * host instead, or directly on the current canvas. Animation checks count frames, reading one
 * scale value after each.
 */
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/store/profile_store.hpp"
#include "engine/ui/canvas.hpp"
#include "game/channel/RewardCanvas.hpp"
#include "game/channel/RewardController.hpp"
#include "game/channel/RewardPanel.hpp"
#include "game/shell/profile_keys.hpp"
#include "tests/game/channel/bridge_fixture.hpp"

namespace furrow::game {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The game's bridge object from its data file, started.
class RewardPanels : public BridgeFixture {
 protected:
  // Runs the frame in which the controller starts, then throws away the log and host calls of that
  // start, so a test sees just what it causes itself. Mode::off_android sets neither the platform
  // flag nor isTest.
  void start_bridge(Mode mode) {
    rt->system<Platform>().set_android(mode == Mode::android);
    if (mode == Mode::test) rt->add_override("Constant", "isTest", true);
    // As the health notice leaves it at launch, so the panels' localized labels ask no channel.
    rt->store().write_text(keys::language, "zh");
    bridge = load_bridge_file();
    frames(1);
    take_log();
    take_host_calls();
  }

  RewardController& controller() { return bridge->require<RewardController>(); }
  ObjectRef canvas(const char* name = "RewardCanvas_Portrait") { return bridge->child(name); }
  // The node named "RewardPanel" is the parent of the single panels, not a panel itself. It is
  // hidden after start-up, shown with a panel and hidden again when that panel closes.
  ObjectRef container(const char* canvas_name = "RewardCanvas_Portrait") {
    return canvas(canvas_name)->child("RewardPanel");
  }
  // Looks in the portrait canvas, so tests that open a panel through currentCanvas rely on
  // portrait being the choice when isPortrait is not overridden.
  ObjectRef panel(const char* name) { return container()->child(name); }
  ObjectRef close_button(const char* name) { return panel(name)->child("CloseBtn"); }
  void click(ObjectRef button) { button->require<Button>().click(); }

  // Runs frames, noting the panel's x scale after each.
  std::vector<float> scales_over(ObjectRef object, int count) {
    std::vector<float> xs;
    for (int i = 0; i < count; ++i) {
      frames(1);
      // Entry i is the scale after i + 1 frames, so xs[14] is the fifteenth step.
      xs.push_back(object->local_scale().x);
    }
    return xs;
  }

  // Set by start_bridge; the accessors above need it, so a test that builds its own holder cannot
  // use them.
  ObjectRef bridge;
};

TEST_F(RewardPanels, StartUpShowsTheChosenCanvasAndAsksForVideos) {
  struct Case {
    bool portrait;
    const char* shown;
    const char* hidden;
  };
  const Case cases[] = {{true, "RewardCanvas_Portrait", "RewardCanvas_Landscape"},
                        {false, "RewardCanvas_Landscape", "RewardCanvas_Portrait"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    restart();
    rt->add_override("RewardController", "isPortrait", c.portrait);
    start_bridge(Mode::off_android);
    EXPECT_TRUE(canvas(c.shown)->active_self());
    EXPECT_FALSE(canvas(c.hidden)->active_self());
    EXPECT_EQ(controller().currentCanvas.try_get(), canvas(c.shown)->get<RewardCanvas>());
    EXPECT_FALSE(container(c.shown)->active_self());
    EXPECT_TRUE(controller().isReward) << "off Android the kept answer is true";
    EXPECT_EQ(RewardController::Instance.try_get(), &controller());
    EXPECT_TRUE(bridge->kept_alive());
  }
  restart();
  start_bridge(Mode::test);
  EXPECT_FALSE(controller().isReward) << "test mode offers no videos";
}

TEST_F(RewardPanels, AControllerWithoutItsCanvasesReportsItAndChoosesNone) {
  // No canvas at all, then portrait without landscape: one missing canvas is enough to leave none
  // chosen.
  const std::vector<std::string> children_cases[] = {{}, {"RewardCanvas_Portrait"}};
  for (const auto& children : children_cases) {
    SCOPED_TRACE(children.size());
    restart();
    ObjectRef holder = rt->create_object("Bridge");
    // Test mode makes the reward answer false, so with isTest set the last check could not show
    // that the query was asked.
    rt->add_component<Constant>(*holder).isTest = false;
    for (const auto& name : children) rt->create_object(name, holder);
    RewardController& routing = rt->add_component<RewardController>(*holder);
    frames(1);
    EXPECT_THAT(error_lines(), ElementsAre("未找到指定 Canvas "));
    EXPECT_FALSE(routing.currentCanvas.alive());
    EXPECT_TRUE(routing.isReward) << "the reward query is still asked";
  }
}

// The expected calls show the order of decisions. Without videos or a panel name the state goes
// straight to the host and the channel is not asked for. Otherwise the channel is read: vivo with
// state 1 is still handed to the host, while vivo with state 2 and the xiaomi case call
// openNativeIcon and open the panel.
TEST_F(RewardPanels, PanelRoutingGoesToTheHostOrOpensThePanel) {
  struct Case {
    const char* what;
    bool reward;
    std::optional<std::string> panel;
    const char* channel;
    int state;
    std::vector<std::string> host_calls;
    bool opens;
  };
  const Case cases[] = {
      {"no videos", false, "RewardPanel_Gift", "oppo", 1, {"changeState 1"}, false},
      {"no panel name", true, std::nullopt, "vivo", 1, {"changeState 1"}, false},
      {"no panel name, state 2", true, std::nullopt, "oppo", 2, {"changeState 2"}, false},
      {"vivo, state 1",
       true,
       "RewardPanel_Gift",
       "vivo",
       1,
       {"getChannel", "changeState 1"},
       false},
      {"vivo, state 2",
       true,
       "RewardPanel_Gift",
       "vivo",
       2,
       {"getChannel", "openNativeIcon"},
       true},
      {"another channel",
       true,
       "RewardPanel_Gift",
       "xiaomi",
       1,
       {"getChannel", "openNativeIcon"},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    // The host's answers must stand before the bridge starts, because isReward is filled in during
    // start-up.
    host->set_reward(c.reward);
    host->set_channel(c.channel);
    start_bridge(Mode::android);
    ASSERT_EQ(controller().isReward, c.reward);
    controller().ChangeThePanelState(c.state, c.panel);
    EXPECT_EQ(take_host_calls(), c.host_calls);
    EXPECT_EQ(container()->active_self(), c.opens);
    EXPECT_EQ(panel("RewardPanel_Gift")->active_self(), c.opens);
    EXPECT_FALSE(panel("RewardPanel_Double")->active_self());
  }
}

// Calls the operation by name through the registry with one int. The host gets the state with no
// getChannel before it, as in the cases above that name no panel.
TEST_F(RewardPanels, TheButtonFormRoutesAStateWithoutAPanel) {
  start_bridge(Mode::android);
  call_operation(controller(), registry().of(controller()), "ChangeThePanelState", 3);
  EXPECT_THAT(take_host_calls(), ElementsAre("changeState 3"));
}

// The panel starts at 0.1 and gains 0.075 a frame for 15 frames, reaching 1.225, then loses 0.05 a
// frame for 5 frames and rests at 0.975. Depth is left at 1.
TEST_F(RewardPanels, APanelGrowsPastItsSizeAndSettlesInRealTime) {
  start_bridge(Mode::off_android);
  // A paused game must not stop the animation, so it has to run on unscaled time.
  rt->set_time_scale(0);
  controller().ChangeThePanelState(2, "RewardPanel_Double");
  ObjectRef opened = panel("RewardPanel_Double");
  EXPECT_TRUE(container()->active_self());
  EXPECT_TRUE(opened->active_self());
  EXPECT_FLOAT_EQ(opened->local_scale().x, 0.1f);
  std::vector<float> xs = scales_over(opened, 24);
  EXPECT_THAT(xs[14], FloatNear(1.225f, 1e-5)) << "15 steps up";
  EXPECT_THAT(xs[19], FloatNear(0.975f, 1e-5)) << "5 steps down";
  EXPECT_THAT(xs[23], FloatNear(0.975f, 1e-5)) << "then it stays";
  EXPECT_FLOAT_EQ(opened->local_scale().y, opened->local_scale().x);
  EXPECT_FLOAT_EQ(opened->local_scale().z, 1);
}

TEST_F(RewardPanels, ReopeningRestartsTheAnimationInsteadOfRunningTwo) {
  start_bridge(Mode::off_android);
  RewardCanvas& shown = *controller().currentCanvas;
  shown.ShowThisRewardPanel("RewardPanel_Gift");
  frames(5);
  // Five frames in, the scale is 0.1 + 5 * 0.075 = 0.475. Carrying on would give 0.55 next;
  // starting over from 0.1 gives the 0.175 expected below.
  shown.ShowThisRewardPanel("RewardPanel_Gift");
  std::vector<float> xs = scales_over(panel("RewardPanel_Gift"), 24);
  EXPECT_THAT(xs[0], FloatNear(0.175f, 1e-5));
  EXPECT_THAT(xs[23], FloatNear(0.975f, 1e-5));
}

// With both switches off, panel and close button are at full size within the call, before a frame
// runs. isShowAni covers the button's growth too, since the button still grows when just
// isDelayShows is off.
TEST_F(RewardPanels, WithoutTheAnimationAPanelOpensAtOnce) {
  rt->add_override("RewardController", "isShowAni", false);
  rt->add_override("RewardController", "isDelayShows", false);
  start_bridge(Mode::off_android);
  controller().currentCanvas->ShowThisRewardPanel("RewardPanel_Gift");
  EXPECT_TRUE(panel("RewardPanel_Gift")->active_self());
  EXPECT_FLOAT_EQ(panel("RewardPanel_Gift")->local_scale().x, 1);
  EXPECT_TRUE(close_button("RewardPanel_Gift")->active_self());
  EXPECT_FLOAT_EQ(close_button("RewardPanel_Gift")->local_scale().x, 1);
}

TEST_F(RewardPanels, TheCloseButtonShowsAfterThreeRealSecondsAndGrowsInNineSteps) {
  start_bridge(Mode::off_android);
  rt->set_time_scale(0);
  controller().currentCanvas->ShowThisRewardPanel("RewardPanel_Gift");
  ObjectRef button = close_button("RewardPanel_Gift");
  int waited = 0;
  // The limit of 400 ends the loop if the button never appears, and the check on waited then
  // fails.
  while (!button->active_self() && waited < 400) {
    frames(1);
    ++waited;
  }
  EXPECT_NEAR(waited, 180, 2) << "three seconds at 60 frames a second, though the game is paused";
  EXPECT_FLOAT_EQ(button->local_scale().x, 0.1f);
  // From 0.1, eight steps reach 0.9 and the ninth reaches 1.0, where the button stays.
  std::vector<float> xs = scales_over(button, 10);
  EXPECT_LT(xs[7], 1.0f);
  EXPECT_THAT(xs[8], FloatNear(1.0f, 1e-5)) << "nine steps of 0.1";
  EXPECT_EQ(xs[9], xs[8]);
}

// isDelayShows removes just the three-second wait: the button is active before the first frame and
// then grows through the same nine steps.
TEST_F(RewardPanels, WithoutTheDelayTheCloseButtonGrowsAtOnce) {
  rt->add_override("RewardController", "isDelayShows", false);
  start_bridge(Mode::off_android);
  controller().currentCanvas->ShowThisRewardPanel("RewardPanel_Gift");
  ObjectRef button = close_button("RewardPanel_Gift");
  EXPECT_TRUE(button->active_self());
  EXPECT_FLOAT_EQ(button->local_scale().x, 0.1f);
  std::vector<float> xs = scales_over(button, 10);
  EXPECT_LT(xs[7], 1.0f);
  EXPECT_THAT(xs[8], FloatNear(1.0f, 1e-5)) << "nine steps of 0.1";
}

// Closing sends changeState with the panel's own number, 1 for Gift and 2 for Double, and then
// closeNativeIcon. Clearing isChangeState drops the first call and keeps the second.
TEST_F(RewardPanels, ClosingHidesThePanelAndReportsItsState) {
  struct Case {
    const char* panel;
    bool change_state;
    std::vector<std::string> host_calls;
  };
  const Case cases[] = {
      {"RewardPanel_Gift", true, {"changeState 1", "closeNativeIcon"}},
      {"RewardPanel_Double", true, {"changeState 2", "closeNativeIcon"}},
      {"RewardPanel_Gift", false, {"closeNativeIcon"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + (c.change_state ? "" : " without a report"));
    restart();
    start_bridge(Mode::android);
    panel(c.panel)->require<RewardPanel>().isChangeState = c.change_state;
    controller().currentCanvas->ShowThisRewardPanel(c.panel);
    // The button needs about 180 frames to appear and 9 to grow, so 200 leaves it ready to click.
    frames(200);
    click(close_button(c.panel));
    // The list covers everything since start-up, so it also shows that opening a panel directly on
    // the canvas makes no host call, unlike opening it through the controller.
    EXPECT_EQ(take_host_calls(), c.host_calls);
    EXPECT_FALSE(panel(c.panel)->active_self());
    EXPECT_FALSE(container()->active_self());
  }
}

TEST_F(RewardPanels, TheRewardButtonsCloseThePanelThenOfferAVideo) {
  struct Case {
    const char* panel;
    const char* button;
    std::vector<std::string> reward_lines;
  };
  const Case cases[] = {
      {"RewardPanel_Gift", "GetRewardBtn", {"领取奖励", "111"}},
      {"RewardPanel_Double", "DoubleRewardBtn", {"领取双倍奖励", "222"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    restart();
    host->set_video(DevelopmentHost::Video::skip);
    start_bridge(Mode::android);
    controller().currentCanvas->ShowThisRewardPanel(c.panel);
    take_host_calls();
    click(panel(c.panel)->child(c.button));
    EXPECT_FALSE(panel(c.panel)->active_self());
    // Closing the panel may make host calls of its own, so this looks for openVideo among them
    // instead of comparing the whole list.
    EXPECT_THAT(take_host_calls(), Contains("openVideo"));
    take_log();
    // The message does not say which reward was asked for, yet the lines logged differ by button,
    // so the click must have left that choice behind for this moment.
    rt->send_message("Bridge", "RewardSuccess");
    std::vector<std::string> wanted = {"RewardSuccess"};
    wanted.insert(wanted.end(), c.reward_lines.begin(), c.reward_lines.end());
    EXPECT_EQ(take_log(), wanted);
  }
}

TEST_F(RewardPanels, AButtonNamingNoPanelOfItsCanvasEndsWithAnError) {
  start_bridge(Mode::off_android);
  RewardCanvas& shown = *controller().currentCanvas;
  as_hook(shown, [&] { shown.OnCloseBtnClick("RewardPanel_Shop"); });
  ASSERT_EQ(error_lines().size(), 1u);
  EXPECT_THAT(error_lines()[0], HasSubstr("no reward panel named 'RewardPanel_Shop'"));
  // The look-up fails before anything is reported, so not even closeNativeIcon is sent.
  EXPECT_THAT(take_host_calls(), IsEmpty());
}

// Three incomplete hierarchies in the order of the expected lines: a canvas without its container,
// a container without the panel asked for, and a panel without its close button.
TEST_F(RewardPanels, MissingPiecesAreReportedWithTheirErrorLines) {
  ObjectRef without_container = rt->create_object("Canvas");
  rt->add_component<RewardCanvas>(*without_container);
  ObjectRef without_panels = rt->create_object("EmptyCanvas");
  rt->create_object("RewardPanel", without_panels);
  rt->add_component<RewardCanvas>(*without_panels).ShowThisRewardPanel("RewardPanel_Gift");
  ObjectRef without_button = rt->create_object("Lone");
  // The panel component is added while its object is inactive, so it comes to life at the
  // set_active(true) below.
  without_button->set_active(false);
  rt->add_component<RewardPanel>(*without_button);
  without_button->set_active(true);
  EXPECT_THAT(error_lines(),
              ElementsAre("未找到指定对象，无法初始化", "未找到指定对象，请添加后再试",
                          "未找到指定对象，请添加后再试"));
}

}  // namespace
}  // namespace furrow::game
