/*
 * Runs click lists built by hand and compares what reached the recorder and the error log. Actions
 * come from call(), which aims them at the fixture's recorder, or are written out as target,
 * class, operation and argument. The button passed as the source is named in the error lines. An
 * action that cannot run costs one error line and the rest of its list still runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/click_list.hpp"
#include "ui_fixture.hpp"

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class ClickLists : public UiFixture {
 protected:
  // Made on first use and then kept, so repeated runs in a test report from the same button at
  // /Play.
  Button& source() {
    if (!source_) source_ = rt->add_component<Button>(*rt->create_object("Play"));
    return *source_;
  }
  Ref<Button> source_;
};

TEST_F(ClickLists, RunInOrderWithTheirArguments) {
  run({call("Count", 3), call("Ping"), call("Scale", 0.5), call("Say", "hello"), call("Count", -1)},
      source());
  EXPECT_THAT(recorder->calls,
              ElementsAre("Count 3", "Ping", "Scale 0.500000", "Say hello", "Count -1"));
  EXPECT_THAT(error_lines(), IsEmpty());
}

TEST_F(ClickLists, AFailingActionLogsOneErrorAndTheNextStillRuns) {
  ObjectRef gone = rt->create_object("Gone");
  rt->destroy(gone);
  struct Case {
    const char* what;
    ClickAction action;
    const char* cause;
  };
  // The last two cases share a message: a reference to a destroyed object and one that was never
  // set are treated alike.
  const std::vector<Case> cases = {
      {"operation throws", call("Fail"), "UiRecorder.Fail: out of seed"},
      {"wrong argument kind", call("Count", "three"), "cannot take the argument \"three\""},
      {"argument missing", call("Say"), "cannot take the argument null"},
      {"unknown operation", call("Jump"), "UiRecorder has no operation 'Jump'"},
      {"class not on the target", {target, "Label", "SetText", {}}, "no Label on /Target"},
      {"unknown class", {target, "Tractor", "Drive", {}}, "unknown class 'Tractor'"},
      {"target destroyed", {gone, "UiRecorder", "Ping", {}}, "target object is missing"},
      {"target never set", {{}, "UiRecorder", "Ping", {}}, "target object is missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one runtime, so without emptying the log the count of one error would fail
    // from the second case on.
    log().clear();
    recorder->calls.clear();
    run({call("Count", 1), c.action, call("Count", 2)}, source());
    EXPECT_THAT(recorder->calls, ElementsAre("Count 1", "Count 2"));
    ASSERT_THAT(error_lines(), SizeIs(1));
    EXPECT_THAT(error_lines()[0], HasSubstr("Button on /Play: "));
    EXPECT_THAT(error_lines()[0], HasSubstr(c.cause));
  }
}

TEST_F(ClickLists, AMissingReferenceNamesTheReceiversUnsetFields) {
  ObjectRef holder = rt->create_object("Holder");
  rt->add_component<HandleProbe>(*holder);
  run({ClickAction{holder, "HandleProbe", "Reach", {}}}, source());
  EXPECT_THAT(error_lines(),
              ElementsAre("Button on /Play: HandleProbe.Reach: missing object (unset: Pause, "
                          "coinsLabel)"));
}

TEST_F(ClickLists, SetActiveActionSetsTheTargetsOwnFlag) {
  ObjectRef panel = rt->create_object("Panel");
  run({ClickAction{panel, "GameObject", "SetActive", false}}, source());
  EXPECT_FALSE(panel->active_self());
  run({ClickAction{panel, "GameObject", "SetActive", 1}}, source());
  EXPECT_TRUE(panel->active_self());
  // A text is refused as a flag: the panel keeps the true that the number 1 gave it, and the
  // refusal is the only error of the three runs.
  run({ClickAction{panel, "GameObject", "SetActive", "yes"}}, source());
  EXPECT_TRUE(panel->active_self());
  EXPECT_THAT(error_lines(), SizeIs(1));
}

TEST_F(ClickLists, ValueListsGiveTheValueToIntOperationsWithoutAnArgument) {
  ObjectRef panel = rt->create_object("Panel");
  // The trailing 0 is the list's value. Count without an argument takes it, Count 7 keeps its own,
  // Ping takes none, and SetActive without an argument reads 0 as false.
  run({call("Count"), call("Count", 7), call("Ping"),
       ClickAction{panel, "GameObject", "SetActive", {}}},
      source(), 0);
  EXPECT_THAT(recorder->calls, ElementsAre("Count 0", "Count 7", "Ping"));
  EXPECT_FALSE(panel->active_self());
  EXPECT_THAT(error_lines(), IsEmpty());
}

}  // namespace
}  // namespace furrow::testing
