/*
 * Drives the bridge component through its three ways of answering and compares the traces a call
 * leaves: the value returned, the field kept, the log and the calls that reached the development
 * host. The table tests start a new process for every case and mode, so fields and the quit
 * request do not leak from one case into the next. bridge_in() also drains the log and the host's
 * calls, so what a test takes afterwards belongs to the call it made. Further tests cover video
 * rewards, failing hosts and which bridge stays in use.
 */
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/channel/Constant.hpp"
#include "game/channel/RewardNode.hpp"
#include "tests/game/channel/bridge_fixture.hpp"

namespace furrow::game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const Mode all_modes[] = {Mode::test, Mode::off_android, Mode::android};

class ConstantTest : public BridgeFixture {
 protected:
  // The fixture's host outlives restart(), so answers set once here hold for every process a test
  // starts.
  ConstantTest() {
    // Host answers that differ from the fields and, where a kind allows, from the test values.
    host->set_channel("vivo");
    host->set_age(12);
    host->set_status(3);
    host->set_plan(2);
  }

  // A fresh process with one bridge in `mode`; the status and plan fields are made distinct.
  Constant& bridge_in(Mode mode) {
    // The order matters: the new process gives default fields, making the bridge logs its start
    // line, and the two takes at the end drop that line and any earlier host calls. The host's
    // call list keeps growing across restarts, so without the last take a case would see its
    // predecessor's calls.
    restart();
    Constant& constant = make_bridge();
    // With these values each mode answers differently: getStatus gives 0 in test mode, 4 from the
    // field and 3 from the host; getPlan gives 0, 6 and 2.
    constant.nStatus = 4;
    constant.nPlan = 6;
    set_mode(constant, mode);
    take_log();
    take_host_calls();
    return constant;
  }
};

TEST_F(ConstantTest, QueriesAnswerByModeAndLogTheValueKeptBeforeTheCall) {
  struct Case {
    const char* name;
    std::function<HostValue(Constant&)> ask;
    std::function<HostValue(const Constant&)> kept;
    const char* log_line;
    HostValue test, off_android, android;
  };
  // A bool cannot give three distinct answers, so getReward returns false both in test mode and on
  // Android. The kept field (still true in test mode, false on Android) and the host's calls tell
  // the two apart.
  const Case cases[] = {
      {"getReward", [](Constant& c) { return HostValue{c.getReward()}; },
       [](const Constant& c) { return HostValue{c.bReward}; }, "getReward：True", false, true,
       false},
      {"getChannel", [](Constant& c) { return HostValue{c.getChannel()}; },
       [](const Constant& c) { return HostValue{c.sChannel}; }, "getChannel：xiaomi",
       std::string("none"), std::string("xiaomi"), std::string("vivo")},
      {"getAge", [](Constant& c) { return HostValue{c.getAge()}; },
       [](const Constant& c) { return HostValue{c.nAge}; }, "getAge：8", 18, 8, 12},
      {"getStatus", [](Constant& c) { return HostValue{c.getStatus()}; },
       [](const Constant& c) { return HostValue{c.nStatus}; }, "getStatus4", 0, 4, 3},
      {"getAdProj", [](Constant& c) { return HostValue{c.getAdProj()}; },
       [](const Constant& c) { return HostValue{c.bAdProj}; }, "getAdProjTrue", false, true, false},
      {"getPlan", [](Constant& c) { return HostValue{c.getPlan()}; },
       [](const Constant& c) { return HostValue{c.nPlan}; }, "getPlan6", 0, 6, 2},
  };
  for (const auto& c : cases) {
    for (Mode mode : all_modes) {
      SCOPED_TRACE(std::string(c.name) + " in " + mode_name(mode));
      Constant& constant = bridge_in(mode);
      HostValue before = c.kept(constant);
      HostValue wanted = mode == Mode::test          ? c.test
                         : mode == Mode::off_android ? c.off_android
                                                     : c.android;
      EXPECT_EQ(c.ask(constant), wanted);
      // Android alone overwrites the field: getAge there logs 8, returns 12 and leaves 12 behind,
      // while in test mode it returns 18 and the field stays 8.
      EXPECT_EQ(c.kept(constant), mode == Mode::android ? c.android : before);
      EXPECT_THAT(take_log(), ElementsAre(c.log_line));
      if (mode == Mode::android) {
        EXPECT_THAT(take_host_calls(), ElementsAre(c.name));
      } else {
        EXPECT_THAT(take_host_calls(), IsEmpty());
      }
    }
  }
}

TEST_F(ConstantTest, RequestsLogAndReachTheHostOnlyOnAndroid) {
  struct Case {
    const char* name;
    std::function<void(Constant&)> run;
    const char* log_line;  // null: no line
    bool logs_in_test;
    const char* host_call;
  };
  // An empty argument still shows: take_host_calls() puts a space before each argument, so
  // showTip("") is expected as "showTip " with the space at the end.
  const Case cases[] = {
      {"showTip", [](Constant& c) { c.showTip("该车辆尚未解锁"); }, "showTip：该车辆尚未解锁",
       false, "showTip 该车辆尚未解锁"},
      {"showTip empty", [](Constant& c) { c.showTip(""); }, "showTip：", false, "showTip "},
      {"changeState", [](Constant& c) { c.changeState(1); }, "changeState1", true, "changeState 1"},
      {"exit", [](Constant& c) { c.exit(); }, "exit", true, "exit"},
      {"moreGame", [](Constant& c) { c.moreGame(); }, "moreGame", true, "moreGame"},
      {"clickYS", [](Constant& c) { c.clickYS(); }, "clickYS", false, "clickYS"},
      {"openNativeIcon", [](Constant& c) { c.openNativeIcon(); }, "openNativeIcon", false,
       "openNativeIcon"},
      {"closeNativeIcon", [](Constant& c) { c.closeNativeIcon(); }, "closeNativeIcon", false,
       "closeNativeIcon"},
      {"wuchu", [](Constant& c) { c.wuchu(); }, "wuchu", false, "wuchu"},
      {"androidJni", [](Constant& c) { c.androidJni("moreGame"); }, nullptr, false, "moreGame"},
  };
  for (const auto& c : cases) {
    for (Mode mode : all_modes) {
      SCOPED_TRACE(std::string(c.name) + " in " + mode_name(mode));
      Constant& constant = bridge_in(mode);
      c.run(constant);
      // In test mode just changeState, exit and moreGame log; in the other two modes every request
      // with a line does. androidJni has a null line and must stay silent in all three.
      bool logs = c.log_line && (mode != Mode::test || c.logs_in_test);
      if (logs) {
        EXPECT_THAT(take_log(), ElementsAre(c.log_line));
      } else {
        EXPECT_THAT(take_log(), IsEmpty());
      }
      if (mode == Mode::android) {
        EXPECT_THAT(take_host_calls(), ElementsAre(c.host_call));
      } else {
        EXPECT_THAT(take_host_calls(), IsEmpty());
      }
      // exit asks the platform to quit in test mode alone; off Android it leaves just its log
      // line, and on Android the request goes to the host.
      bool quits = std::string(c.name) == "exit" && mode == Mode::test;
      EXPECT_EQ(rt->system<Platform>().quit_requested(), quits);
    }
  }
}

TEST_F(ConstantTest, AVideoCountsAsWatchedAtOnceExceptOnAndroid) {
  for (Mode mode : all_modes) {
    SCOPED_TRACE(mode_name(mode));
    Constant& constant = bridge_in(mode);
    int rewards = 0;
    constant.openVideo([&] { ++rewards; });
    EXPECT_EQ(rewards, mode == Mode::android ? 0 : 1);
    EXPECT_THAT(take_log(), ElementsAre("openVideo"));
    if (mode == Mode::android) {
      EXPECT_THAT(take_host_calls(), ElementsAre("openVideo"));
      frames(1);  // the host's report arrives as a message
      EXPECT_EQ(rewards, 1);
      EXPECT_THAT(take_log(), ElementsAre("RewardSuccess"));
    } else {
      EXPECT_THAT(take_host_calls(), IsEmpty());
    }
    frames(3);
    EXPECT_EQ(rewards, 1);
  }
}

TEST_F(ConstantTest, OnlyTheLatestRequestIsPendingAndItStaysPending) {
  host->set_video(DevelopmentHost::Video::skip);
  Constant& constant = bridge_in(Mode::android);
  std::vector<std::string> granted;
  constant.openVideo([&] { granted.push_back("coins"); });
  constant.openVideo([&] { granted.push_back("tractor"); });
  frames(60);
  EXPECT_THAT(granted, IsEmpty()) << "a skipped video is never reported";
  rt->send_message("Bridge", "RewardSuccess");
  EXPECT_THAT(granted, ElementsAre("tractor"));
  // Running the action does not remove it, so a second report grants "tractor" again and
  // rewardEvent still holds one entry.
  rt->send_message("Bridge", "RewardSuccess");
  EXPECT_THAT(granted, ElementsAre("tractor", "tractor"));
  EXPECT_EQ(constant.rewardEvent.size(), 1u);
}

TEST_F(ConstantTest, ARewardActionMayAskForTheNextVideo) {
  Constant& constant = bridge_in(Mode::off_android);
  int first = 0;
  int second = 0;
  constant.openVideo([&] {
    ++first;
    // The inner request arrives while the outer action is still running and, off Android, is
    // granted at once, so both counts are 1 when the outer openVideo() returns.
    constant.openVideo([&] { ++second; });
  });
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

// A host that lacks every method but answers "getReward" with the wrong kind.
class BrokenHost : public HostActivity {
 public:
  HostValue call(std::string_view method, const std::vector<HostValue>&) override {
    if (method == "getReward") return HostValue{42};
    throw HostError("the host has no method '" + std::string(method) + "'");
  }
};

TEST_F(ConstantTest, AFailingHostEndsTheCallAndTheFieldKeepsItsValue) {
  Constant& constant = bridge_in(Mode::android);
  // Set after bridge_in(), because its restart() would put the fixture's own host back.
  rt->system<Platform>().set_host(std::make_shared<BrokenHost>());
  EXPECT_THROW(constant.getChannel(), HostError);
  EXPECT_EQ(constant.sChannel, "xiaomi");
  // 42 is not a bool: an answer of the wrong kind ends in HostError just as a missing method does,
  // and the field is not written.
  EXPECT_THROW(constant.getReward(), HostError);
  EXPECT_TRUE(constant.bReward);
  EXPECT_THAT(take_log(), ElementsAre("getChannel：xiaomi", "getReward：True"));

  rt->system<Platform>().set_host(nullptr);
  EXPECT_THROW(constant.getAge(), HostError);
  EXPECT_EQ(constant.nAge, 8);
}

TEST_F(ConstantTest, AFailingHostCallFromAButtonBecomesOneErrorLine) {
  Constant& constant = bridge_in(Mode::android);
  rt->system<Platform>().set_host(std::make_shared<BrokenHost>());
  EXPECT_THROW(call_operation(constant, registry().of(constant), "clickYS"), HostError);
  EXPECT_TRUE(error_lines().empty());
  as_hook(constant, [&] { call_operation(constant, registry().of(constant), "wuchu"); });
  ASSERT_EQ(error_lines().size(), 1u);
  EXPECT_THAT(error_lines()[0], HasSubstr("wuchu"));
}

TEST_F(ConstantTest, TheFirstBridgeStaysInUseUntilItIsGone) {
  restart();
  Constant& first = make_bridge();
  Constant& second = make_bridge();
  EXPECT_THAT(take_log(), ElementsAre("Constant Start", "Constant Start"));
  EXPECT_EQ(Constant::instance.try_get(), &first);
  rt->destroy(first.object());
  frames(1);
  // A new bridge takes the instance if the place is free. The second was made while the first held
  // it and is not promoted later, so the third gets it.
  Constant& third = make_bridge();
  EXPECT_EQ(Constant::instance.try_get(), &third);
  EXPECT_NE(Constant::instance.try_get(), &second);
}

TEST_F(ConstantTest, TheReceiverSurvivesSceneLoadsWhenItIsARootObject) {
  restart();
  Constant& constant = make_bridge();
  ObjectRef holder = rt->create_object("Holder");
  ObjectRef nested = rt->create_object("Nested", holder);
  // Here the RewardNode sits on a child, and neither the child nor its root is kept alive; in
  // make_bridge() it sits on a root object, which is.
  rt->add_component<RewardNode>(*nested);
  frames(1);
  EXPECT_TRUE(constant.owner().kept_alive());
  EXPECT_FALSE(nested->kept_alive());
  EXPECT_FALSE(holder->kept_alive());
  EXPECT_TRUE(error_lines().empty());
}

}  // namespace
}  // namespace furrow::game
