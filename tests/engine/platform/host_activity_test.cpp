/*
 * Exercises the development host, which answers the game's bridge calls by method name. A call's
 * name and arguments are checked first, then the call is recorded and a value returned; a
 * completed video is also reported to a named receiver object at the start of the next frame. The
 * tests compare return values, the recorded calls and the receiver's counter, and finally check
 * when the platform hands the host out.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/host_activity.hpp"
#include "engine/platform/platform.hpp"
#include "support/runtime_fixture.hpp"

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A game process with the bridge's receiver object "Bridge": a probe that counts "RewardSuccess".
class HostTest : public RuntimeFixture {
 protected:
  // The host finds its receiver by name, so the string must match the name of the object created
  // here.
  HostTest() {
    receiver = &rt->add_component<Probe>(*rt->create_object("Bridge"));
    host->set_receiver("Bridge");
  }

  // Turns a recorded call into its name followed by its arguments, for example "changeState 1", so
  // one list comparison covers order, names and values.
  std::vector<std::string> calls() const {
    std::vector<std::string> lines;
    for (const auto& call : host->calls()) {
      std::string line = call.method;
      for (const auto& arg : call.args) line += " " + to_string(arg);
      lines.push_back(line);
    }
    return lines;
  }

  std::shared_ptr<DevelopmentHost> host = std::make_shared<DevelopmentHost>();
  Probe* receiver;
};

TEST_F(HostTest, QueriesAnswerTheConfiguredValues) {
  struct Case {
    const char* method;
    HostValue by_default;
    HostValue configured;
  };
  host->set_reward(true);
  host->set_channel("vivo");
  host->set_age(12);
  host->set_status(3);
  host->set_plan(2);
  host->set_adproj(true);
  const Case cases[] = {
      {"getReward", false, true}, {"getChannel", std::string("none"), std::string("vivo")},
      {"getAge", 18, 12},         {"getStatus", 0, 3},
      {"getPlan", 0, 2},          {"getAdProj", false, true},
  };
  // An unconfigured host beside the configured one shows that the setters change one instance and
  // not shared state.
  DevelopmentHost fresh;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    EXPECT_EQ(fresh.call(c.method), c.by_default);
    EXPECT_EQ(host->call(c.method), c.configured);
  }
}

TEST_F(HostTest, EveryCallIsRecordedWithItsArgument) {
  host->call("showTip", {std::string("该车辆尚未解锁")});
  host->call("changeState", {1});
  host->call("getChannel");
  for (const char* name :
       {"exit", "moreGame", "clickYS", "openNativeIcon", "closeNativeIcon", "wuchu"}) {
    EXPECT_EQ(host->call(name), HostValue{}) << name;
  }
  EXPECT_THAT(calls(),
              ElementsAre("showTip 该车辆尚未解锁", "changeState 1", "getChannel", "exit",
                          "moreGame", "clickYS", "openNativeIcon", "closeNativeIcon", "wuchu"));
  // Compares the typed value, because in the text form the number 1 and the string "1" look the
  // same.
  EXPECT_EQ(host->calls()[1].argument(), HostValue{1});
  // A call without arguments gives an empty value here, so callers need not check the argument
  // count first.
  EXPECT_EQ(host->calls()[2].argument(), HostValue{});
}

TEST_F(HostTest, MissingMethodsAndWrongArgumentsThrowAndAreNotRecorded) {
  struct Case {
    const char* method;
    std::vector<HostValue> args;
  };
  // Covers an unknown name, a name with wrong case, a missing argument, arguments of the wrong
  // type and one argument too many.
  const Case cases[] = {
      {"getCoins", {}},      {"openvideo", {}},  // names are exact
      {"showTip", {}},       {"showTip", {5}},  {"changeState", {std::string("1")}},
      {"getReward", {true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    EXPECT_THROW(host->call(c.method, c.args), HostError);
  }
  EXPECT_THAT(host->calls(), IsEmpty());
}

TEST_F(HostTest, ACompleteVideoReportsRewardSuccessAtTheStartOfTheNextFrame) {
  host->call("openVideo");
  EXPECT_EQ(receiver->value, 0);  // not while the call runs
  frames(1);
  EXPECT_EQ(receiver->value, 1);
  frames(3);
  EXPECT_EQ(receiver->value, 1);  // once per video
  // Two videos in the same frame must not merge into one report: the counter goes from 1 to 3.
  host->call("openVideo");
  host->call("openVideo");
  frames(1);
  EXPECT_EQ(receiver->value, 3);
  EXPECT_THAT(calls(), ElementsAre("openVideo", "openVideo", "openVideo"));
}

TEST_F(HostTest, ASkippedVideoIsNeverReported) {
  host->set_video(DevelopmentHost::Video::skip);
  host->call("openVideo");
  frames(120);
  EXPECT_EQ(receiver->value, 0);
  EXPECT_THAT(calls(), ElementsAre("openVideo"));
}

TEST_F(HostTest, AVideoWithNoReceiverIsAnError) {
  host->set_receiver("");
  // The error comes from the call itself, not from the later frame in which the report would be
  // due.
  EXPECT_THROW(host->call("openVideo"), HostError);
}

TEST_F(HostTest, ThePlatformOffersTheHostOnlyOnAndroid) {
  Platform& platform = rt->system<Platform>();
  EXPECT_EQ(platform.host(), nullptr);
  // The platform accepts the host at any time but returns null until it is told it runs on
  // Android, so callers must test the pointer.
  platform.set_host(host);
  EXPECT_EQ(platform.host(), nullptr);
  platform.set_android(true);
  ASSERT_EQ(platform.host(), host.get());
  EXPECT_EQ(platform.host()->call("getAge"), HostValue{18});
}

}  // namespace
}  // namespace furrow::testing
