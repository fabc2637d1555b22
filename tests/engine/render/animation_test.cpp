/*
 * Checks clip playback through Animation and state playback through Animator, mostly on objects
 * that the fixture's scene already holds. Animation is judged by the history that plays() keeps,
 * so the idle that starts with the scene heads the expected lists. Animator is judged by the scale
 * it gives PlayButton after a counted number of frames, against values worked out from its curves.
 * Failing play() calls are checked for the exception and for the state they leave in place.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "render_fixture.hpp"

namespace furrow::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class AnimationTest : public RenderFixture {
 protected:
  Animation& walker() { return on<Animation>("Walker"); }
};

TEST_F(AnimationTest, TheDefaultClipPlaysEachTimeThePlayerComesOn) {
  EXPECT_TRUE(walker().is_playing("idle"));
  object("Walker")->set_active(false);
  object("Walker")->set_active(true);
  EXPECT_THAT(walker().plays(), ElementsAre("idle", "idle"));
}

TEST_F(AnimationTest, PlayingAClipReplacesTheOneThatPlayed) {
  walker().play("walk");
  EXPECT_TRUE(walker().is_playing("walk"));
  EXPECT_FALSE(walker().is_playing("idle"));
  walker().play("board");
  EXPECT_EQ(walker().playing(), "board");
  EXPECT_THAT(walker().plays(), ElementsAre("idle", "walk", "board"));
  walker().stop();
  EXPECT_FALSE(walker().is_playing());
}

TEST_F(AnimationTest, AnUnknownClipThrowsAndChangesNothing) {
  walker().play("walk");
  // The name has to be rejected before the current clip is stopped or the history written: walk
  // goes on, and fly does not appear in plays().
  EXPECT_THROW(walker().play("fly"), std::invalid_argument);
  EXPECT_TRUE(walker().is_playing("walk"));
  EXPECT_THAT(walker().plays(), ElementsAre("idle", "walk"));

  // Run as an operation of game code, the error ends up on one log line.
  rt->guarded(walker(), "Play",
              [&] { call_operation(walker(), registry().of(walker()), "Play", "fly"); });
  EXPECT_THAT(error_lines(), Contains(AllOf(HasSubstr("Animation on /Walker"),
                                            HasSubstr("no animation clip 'fly'"))));
}

class AnimatorTest : public RenderFixture {
 protected:
  Animator& button() { return on<Animator>("PlayButton"); }
  glm::vec3 scale() { return object("PlayButton")->local_scale(); }
  // Counts 60 frames to a second. Rounding matters where the product falls a hair short of a whole
  // number, which a bare cast would cut by a frame.
  void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }
};

TEST_F(AnimatorTest, AButtonPulsesInRealTimeWhileTheGameIsPaused) {
  EXPECT_EQ(button().current_state(), "Pulse");
  rt->set_time_scale(0);
  struct Step {
    double after;  // seconds since the last step
    float xy;      // the curve: 1 → 1.2 at 0.5 s → 1 at 1 s, looping
  };
  // The waits add up to 0.25, 0.5, 0.75 and 1.25 s. The last lands 0.25 s into the second loop, so
  // it shows 1.1 again; an animator on scaled time would not move.
  const Step steps[] = {{0.25, 1.1f}, {0.25, 1.2f}, {0.25, 1.1f}, {0.5, 1.1f}};
  for (const auto& step : steps) {
    seconds(step.after);
    SCOPED_TRACE(rt->time().real_now);
    EXPECT_NEAR(scale().x, step.xy, 1e-3);
    EXPECT_NEAR(scale().y, step.xy, 1e-3);
    EXPECT_NEAR(scale().z, 1, 1e-6);
  }
}

TEST_F(AnimatorTest, AStateThatDoesNotLoopGoesOnToItsNext) {
  button().play("Pop");
  EXPECT_NEAR(scale().x, 0, 1e-6);  // a state shows its first key at once
  seconds(0.1);
  EXPECT_NEAR(scale().x, 0.5f, 1e-3);
  // At 0.3 s in total, Pop has ended after 0.2 s and the remaining 0.1 s counts towards Pulse: 1 +
  // 0.2 * 0.1 / 0.5 = 1.04.
  seconds(0.2);
  EXPECT_EQ(button().current_state(), "Pulse");
  EXPECT_NEAR(button().state_time(), 0.1f, 1e-3);
  EXPECT_NEAR(scale().x, 1.04f, 1e-3);
}

TEST_F(AnimatorTest, UnknownStatesAndBrokenControllersAreErrors) {
  EXPECT_THROW(button().play("Spin"), std::invalid_argument);
  EXPECT_EQ(button().current_state(), "Pulse");
  EXPECT_THROW(button().set_controller("My/Animations/Controller/Nothing"), DataError);
  EXPECT_THAT(error_lines(), Contains(AllOf(HasSubstr("Animator on /BrokenAnimator: on_create"),
                                            HasSubstr("no state 'Missing' to start in"))));
  EXPECT_EQ(on<Animator>("BrokenAnimator").current_state(), "");
  frames(2);  // an animator without a controller stands still
  EXPECT_EQ(object("BrokenAnimator")->local_scale(), glm::vec3(1));
}

TEST_F(AnimatorTest, AControllerIsReadOncePerGameProcess) {
  ObjectRef other = rt->create_object("OtherButton");
  Animator& second = rt->add_component<Animator>(*other);
  second.set_controller("My/Animations/Controller/ButtonScale");
  EXPECT_EQ(second.controller(), button().controller());
  EXPECT_EQ(second.current_state(), "Pulse");
}

}  // namespace
}  // namespace furrow::testing
