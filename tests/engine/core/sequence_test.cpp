/*
 * Checks how coroutine sequences, timed calls and frame hooks run, wait, fail and end with the
 * object that owns them. The fixture puts one Waiter on an object; a test starts its sequences,
 * advances time with frames(n), and reads the counters the Waiter keeps. Sixty frames make one
 * second of real time, so waits are tested on the frame before they are due and on the frame
 * itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/runtime_fixture.hpp"

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Runs one waiting sequence of each clock and counts frame hooks.
class Waiter : public Behaviour {
  FURROW_COMPONENT(Waiter)
 public:
  int scaled_done = 0;
  int real_done = 0;
  int frames_seen = 0;
  int frame_hooks = 0;
  int physics_steps = 0;
  std::vector<std::string> steps;

  void on_frame() override { ++frame_hooks; }
  void on_physics_step() override { ++physics_steps; }

  Sequence wait_scaled(double s) {
    co_await seconds(s);
    ++scaled_done;
  }
  Sequence wait_real(double s) {
    co_await real_seconds(s);
    ++real_done;
  }
  // Has no end of its own: it runs until its object is deactivated or destroyed, which makes it a
  // gauge of whether sequences are still alive.
  Sequence count_frames() {
    while (true) {
      co_await next_frame();
      ++frames_seen;
    }
  }
  // The handle is taken by value because a coroutine keeps its parameters across waits, while a
  // reference could outlive what it points to. Using the empty handle throws, so the last step is
  // not reached.
  Sequence fail_after_one_step(ObjectRef missing) {
    steps.push_back("before");
    co_await next_frame();
    steps.push_back("after wait");
    missing->set_active(false);
    steps.push_back("never");
  }
  void Tick() { steps.push_back("tick"); }
  // invoke finds Tick by this registered name.
  static void describe(ClassInfo<Waiter>& c) { c.operation("Tick", &Waiter::Tick); }
};

class Sequences : public RuntimeFixture {
 protected:
  Sequences() {
    registry().add<Waiter>();
    ObjectRef object = rt->create_object("Waiter");
    waiter = Ref<Waiter>(rt->add_component<Waiter>(*object));
  }
  Ref<Waiter> waiter;
};

TEST_F(Sequences, ScaledWaitsCountScaledTime) {
  waiter->start_sequence(waiter->wait_scaled(2));
  // Two seconds are 120 frames: after 119 the wait must still hold, and one more ends it.
  frames(119);
  EXPECT_EQ(waiter->scaled_done, 0);
  frames(1);
  EXPECT_EQ(waiter->scaled_done, 1);
}

TEST_F(Sequences, AtTimeScaleZeroScaledWaitsAndPhysicsStandStillWhileTheRestGoesOn) {
  rt->set_time_scale(0);
  waiter->start_sequence(waiter->wait_scaled(0.5));
  waiter->start_sequence(waiter->wait_real(0.5));
  waiter->start_sequence(waiter->count_frames());
  // Two real seconds pass. The real wait of 0.5 s ends within them, while the scaled one has not
  // advanced at all.
  frames(120);
  EXPECT_EQ(waiter->scaled_done, 0);
  EXPECT_EQ(waiter->real_done, 1);
  EXPECT_EQ(waiter->frames_seen, 120);
  EXPECT_EQ(waiter->frame_hooks, 120);
  EXPECT_EQ(waiter->physics_steps, 0);

  rt->set_time_scale(1);
  // Thirty frames are 0.5 s, just the length of the scaled wait, so none of the stopped time was
  // counted towards it.
  frames(30);
  EXPECT_EQ(waiter->scaled_done, 1);
  EXPECT_EQ(waiter->physics_steps, 25) << "0.5 s of 0.02 s steps";
}

TEST_F(Sequences, HalfTimeScaleHalvesScaledTime) {
  rt->set_time_scale(0.5);
  waiter->start_sequence(waiter->wait_scaled(1));
  // At half speed one scaled second takes two real ones, 120 frames.
  frames(119);
  EXPECT_EQ(waiter->scaled_done, 0);
  frames(1);
  EXPECT_EQ(waiter->scaled_done, 1);
}

TEST_F(Sequences, EndWhenTheirObjectIsDeactivatedOrDestroyedButNotWhenDisabled) {
  waiter->start_sequence(waiter->count_frames());
  frames(2);
  waiter->set_enabled(false);
  frames(2);
  EXPECT_EQ(waiter->frames_seen, 4) << "disabling keeps sequences running";

  // Switching the object back on does not revive the sequence: the count stays at 4 through three
  // more frames.
  waiter->owner().set_active(false);
  waiter->owner().set_active(true);
  frames(3);
  EXPECT_EQ(waiter->frames_seen, 4);
  EXPECT_EQ(rt->running_sequences(), 0u);

  waiter->set_enabled(true);
  waiter->start_sequence(waiter->count_frames());
  rt->destroy(waiter->object());
  // The sequence is gone as soon as destroy returns, with no frame run in between.
  EXPECT_EQ(rt->running_sequences(), 0u);
}

TEST_F(Sequences, AMissingReferenceEndsTheSequenceAfterTheStepsBeforeIt) {
  waiter->start_sequence(waiter->fail_after_one_step(ObjectRef()));
  frames(3);
  EXPECT_THAT(waiter->steps, ElementsAre("before", "after wait"));
  // One line after three frames shows that a failed sequence is dropped and not resumed.
  ASSERT_EQ(error_lines().size(), 1u);
  EXPECT_EQ(error_lines()[0], "Waiter on /Waiter: sequence: missing object");
  EXPECT_EQ(rt->running_sequences(), 0u);
}

TEST_F(Sequences, TimedCallsRunAfterScaledDelayAndEndWithTheirBehaviour) {
  waiter->invoke("Tick", 0.5);
  frames(29);
  EXPECT_THAT(waiter->steps, IsEmpty());
  frames(1);
  EXPECT_THAT(waiter->steps, ElementsAre("tick"));

  waiter->invoke("Tick", 0.1);
  rt->destroy(waiter->object());
  // The call was due after 6 frames, so 20 go well past the moment it would have run.
  frames(20);
  EXPECT_THAT(error_lines(), IsEmpty()) << "a call whose behaviour is gone just ends";
}

TEST_F(Sequences, TimedCallOfAnUnknownOperationIsRefused) {
  // The name is checked when the call is made, not a second later when it would run.
  EXPECT_THROW(waiter->invoke("Nope", 1), std::invalid_argument);
}

// A behaviour whose frame hook counts, then uses a handle that may be missing.
class Reacher : public Behaviour {
  FURROW_COMPONENT(Reacher)
 public:
  ObjectRef target;
  int before = 0;
  int after = 0;
  void on_frame() override {
    ++before;
    target->set_name("reached");
    ++after;
  }
};

TEST_F(Sequences, AMissingHandleEndsOnlyThatHookWithOneErrorLine) {
  ObjectRef a = rt->create_object("A");
  Reacher& reacher = rt->add_component<Reacher>(*a);
  Waiter& other = rt->add_component<Waiter>(*rt->create_object("Other"));
  frames(2);
  // The hook is tried again on the next frame, so two frames give two starts, no finish and two
  // error lines.
  EXPECT_EQ(reacher.before, 2);
  EXPECT_EQ(reacher.after, 0);
  EXPECT_EQ(other.frame_hooks, 2) << "the next behaviour still runs";
  EXPECT_THAT(error_lines(), ElementsAre("Reacher on /A: on_frame: missing object",
                                         "Reacher on /A: on_frame: missing object"));
}

}  // namespace
}  // namespace furrow::testing
