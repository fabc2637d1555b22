/*
 * Checks the loading of three heaps onto a trailer and the panel that ends the mission. A contact
 * tagged "Load3" starts a timed sequence that hides a heap in the field and shows its copy on the
 * trailer, step by step, then opens the panel and stops time. The waits run on scaled time, so a
 * test that continues after completion must first set the time scale back to 1. The last test adds
 * a GasButton tractor to show that selling is separate from loading.
 */
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "game/game_fixture.hpp"
#include "game/missions/tractor/GasButton.hpp"
#include "game/missions/tractor/wheetload.hpp"

namespace furrow::game {
namespace {

// The loading point: three heaps in the field, their copies on the trailer hidden, panel hidden.
class WheetloadTest : public TestAssetsFixture {
 protected:
  WheetloadTest() {
    load = place<wheetload>("LoadingPoint", [&](wheetload& made) {
      made.wheetinfield1 = make_object("wheetinfield1", true);
      made.wheetinfield2 = make_object("wheetinfield2", true);
      made.wheetinfiled3 = make_object("wheetinfiled3", true);
      made.wheetOntroly = make_object("wheetOntroly", false);
      made.wheetintroly2 = make_object("wheetintroly2", false);
      made.wheetintroly3 = make_object("wheetintroly3", false);
      made.complete = make_object("LevelComplete", false);
    });
    point = load->object();
    trailer = rt->create_object("Trolley");
    trailer->set_tag("Load3");
    frames(1);
  }

  // How many heaps have moved onto the trailer, each checked on both sides.
  int heaps_aboard() const {
    // The pairs use the field names as they are spelled in the class, where the third field heap
    // and the first trailer heap differ from the others.
    const std::array<std::pair<ObjectRef, ObjectRef>, 3> heaps{{
        {load->wheetinfield1, load->wheetOntroly},
        {load->wheetinfield2, load->wheetintroly2},
        {load->wheetinfiled3, load->wheetintroly3},
    }};
    int aboard = 0;
    for (const auto& [in_field, on_trailer] : heaps) {
      // A heap shown in both places or in neither fails here, so callers need to compare just the
      // count.
      EXPECT_NE(in_field->active_self(), on_trailer->active_self()) << "a heap is in one place";
      if (on_trailer->active_self()) ++aboard;
    }
    return aboard;
  }

  ObjectRef point;
  ObjectRef trailer;
  Ref<wheetload> load;
};

TEST_F(WheetloadTest, TheThreeHeapsMoveAboardInTimedStepsAndTheLastCompletes) {
  rt->trigger_contact(point, trailer);
  struct Step {
    double until;  // seconds since the contact
    int aboard;
    bool complete;
  };
  // The rows bracket each change by 0.1 s on either side: steps at about 1.5, 2.5 and 4 seconds
  // after the contact. The panel must open together with the third heap, not before it.
  const Step steps[] = {{1.4, 0, false}, {1.6, 1, false}, {2.4, 1, false},
                        {2.6, 2, false}, {3.9, 2, false}, {4.1, 3, true}};
  double elapsed = 0;
  for (const Step& step : steps) {
    // The times in the table count from the contact, so just the difference from the previous row
    // is played, for example 0.2 s between 1.4 and 1.6.
    play_seconds(step.until - elapsed);
    elapsed = step.until;
    EXPECT_EQ(heaps_aboard(), step.aboard) << step.until << " s";
    EXPECT_EQ(load->complete->active_self(), step.complete) << step.until << " s";
  }
  EXPECT_EQ(rt->time_scale(), 0.0);
}

TEST_F(WheetloadTest, OnlyTheLoadingContactStartsLoading) {
  for (const char* tag : {"load3", "Load", "stop", "Untagged"}) {
    ObjectRef other = rt->create_object(tag);
    other->set_tag(tag);
    rt->trigger_contact(point, other);
  }
  play_seconds(5);
  EXPECT_EQ(heaps_aboard(), 0);
  EXPECT_FALSE(load->complete->active_self());
  // The count proves that no wait was started, beyond no heap having moved yet.
  EXPECT_EQ(rt->running_sequences(), 0u);
}

TEST_F(WheetloadTest, PausingStopsTheWaitsUntilPlayResumes) {
  rt->trigger_contact(point, trailer);
  play_seconds(1);
  rt->set_time_scale(0);
  play_seconds(10);
  EXPECT_EQ(heaps_aboard(), 0);
  rt->set_time_scale(1);
  // Play time is now 1 + 0.6 = 1.6 s, just past the first step; the ten paused seconds do not
  // count. Another 2.6 s makes 4.2 s, past the last step.
  play_seconds(0.6);
  EXPECT_EQ(heaps_aboard(), 1);
  play_seconds(2.6);
  EXPECT_EQ(heaps_aboard(), 3);
  EXPECT_TRUE(load->complete->active_self());
}

TEST_F(WheetloadTest, ALaterContactRepeatsTheStepsAndOpensThePanelAgain) {
  rt->trigger_contact(point, trailer);
  play_seconds(4.2);
  load->complete->set_active(false);
  // Completion stopped time, and without this line the second sequence would never get past its
  // first wait.
  rt->set_time_scale(1);
  rt->trigger_contact(point, trailer);
  play_seconds(3.9);
  // The heaps are already aboard, so the panel is what shows that the second run takes the full
  // four seconds again.
  EXPECT_FALSE(load->complete->active_self());
  play_seconds(0.2);
  EXPECT_TRUE(load->complete->active_self());
  EXPECT_EQ(heaps_aboard(), 3);
}

TEST_F(WheetloadTest, CompletingByItsOperationShowsThePanelAndPauses) {
  // Calling the operation directly skips the sequence, which is why the heaps stay in the field.
  call_operation(*load, registry().of(*load), "hhh");
  EXPECT_TRUE(load->complete->active_self());
  EXPECT_EQ(rt->time_scale(), 0.0);
  EXPECT_EQ(heaps_aboard(), 0);
}

TEST_F(WheetloadTest, AMissingHeapEndsOnlyItsOwnStep) {
  rt->destroy(load->wheetinfield2);
  frames(1);
  rt->trigger_contact(point, trailer);
  play_seconds(4.2);
  EXPECT_TRUE(load->wheetOntroly->active_self());
  // The field heap is handled before its trailer copy, so the failure leaves that copy hidden. The
  // next steps still run, and the panel opens as usual. heaps_aboard cannot be used here because
  // one of its objects is gone.
  EXPECT_FALSE(load->wheetintroly2->active_self());
  EXPECT_TRUE(load->wheetintroly3->active_self());
  EXPECT_TRUE(load->complete->active_self());
  EXPECT_EQ(error_lines().size(), 1u);
}

// The selling run: the loaded trailer's tractor ends the mission at the "stop" volume; the
// loading point takes no part in it.
TEST_F(WheetloadTest, DeliveryEndsAtTheStopVolume) {
  rt->trigger_contact(point, trailer);
  play_seconds(4.2);
  load->complete->set_active(false);
  rt->set_time_scale(1);

  ObjectRef tractor = rt->create_object("Tractor");
  tractor->set_active(false);
  auto& delivery = rt->add_component<GasButton>(*tractor);
  delivery.levelComp = make_object("SellComplete", false);
  tractor->set_active(true);
  frames(1);
  ObjectRef stop = rt->create_object("Market");
  stop->set_tag("stop");
  rt->trigger_contact(tractor, stop);
  // The same volume also touches the loading point, to show that "stop" starts no sequence there
  // and does not reopen its panel.
  rt->trigger_contact(point, stop);
  EXPECT_TRUE(delivery.levelComp->active_self());
  EXPECT_EQ(rt->time_scale(), 0.0);
  EXPECT_FALSE(load->complete->active_self());
  EXPECT_EQ(rt->running_sequences(), 0u);
}

}  // namespace
}  // namespace furrow::game
