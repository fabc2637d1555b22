/*
 * Checks the error line logged when a behaviour's work fails: it gives the behaviour, its object's
 * path, the work that failed and the cause, and for a missing reference also the handle fields
 * that do not resolve. Each table case calls wire() for a fresh process with every handle set,
 * breaks something, runs the work and compares the whole list of error lines.
 */
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/runtime_fixture.hpp"

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;

// A HandleProbe on /Holder whose handle fields all resolve until a case breaks some of them.
class FailureLines : public RuntimeFixture {
 protected:
  FailureLines() { wire(); }

  // A new process with a fully wired probe.
  void wire() {
    // The new process also starts with no error lines; without it the lines of earlier cases would
    // break the exact match.
    relaunch();
    ObjectRef holder = make_object("Holder");
    probe_ref = Ref<HandleProbe>(rt->add_component<HandleProbe>(*holder));
    handles().Pause = make_object("PausePanel");
    handles().coinsLabel = rt->add_component<Probe>(*make_object("Coins"));
    handles().spots = {make_object("Spot1"), make_object("Spot2")};
  }

  // Gives a handle that was set but no longer resolves, unlike an empty one. The destroy is asked
  // for outside a frame, so it takes effect at once.
  ObjectRef destroyed_object() {
    ObjectRef gone = make_object("Gone");
    rt->destroy(gone);
    return gone;
  }

  HandleProbe& handles() { return *probe_ref; }
  Ref<HandleProbe> probe_ref;
};

TEST_F(FailureLines, AMissingReferenceNamesTheHandleFieldsThatDoNotResolve) {
  struct Case {
    const char* what;
    std::function<void()> unwire;
    const char* cause;
  };
  // A list is named once by its field, even though two of its three entries still resolve. Reach
  // fails in the last case too, and with no field to blame the bracketed part is left out.
  const std::vector<Case> cases = {
      {"one field never set", [this] { handles().Pause = {}; }, "missing object (unset: Pause)"},
      {"an object and a component destroyed",
       [this] {
         handles().Pause = destroyed_object();
         rt->destroy(*handles().coinsLabel);
       },
       "missing object (unset: Pause, coinsLabel)"},
      {"a list entry destroyed", [this] { handles().spots.push_back(destroyed_object()); },
       "missing object (unset: spots)"},
      {"every handle resolves", [] {}, "missing object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wire();
    c.unwire();
    rt->send_message("Holder", "Reach");
    EXPECT_THAT(error_lines(),
                ElementsAre(std::string("HandleProbe on /Holder: Reach: ") + c.cause));
  }
}

TEST_F(FailureLines, EveryKindOfWorkNamesTheFields) {
  struct Case {
    const char* what;
    std::function<void(HandleProbe&)> fail;
    const char* line;
  };
  // The word after the path tells where the work ran: the hook's name, "sequence" for a step, or
  // the method's name for a timed call.
  const std::vector<Case> cases = {
      {"frame hook", [](HandleProbe& h) { h.reach_each_frame = true; },
       "HandleProbe on /Holder: on_frame: missing object (unset: Pause)"},
      {"sequence step", [](HandleProbe& h) { h.start_sequence(h.reach_next_frame()); },
       "HandleProbe on /Holder: sequence: missing object (unset: Pause)"},
      {"timed call", [](HandleProbe& h) { h.invoke("Reach", 0); },
       "HandleProbe on /Holder: Reach: missing object (unset: Pause)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wire();
    handles().Pause = {};
    c.fail(handles());
    // One frame is enough for the hook, the next sequence step and a call with delay 0, and each
    // must fail just once.
    frames(1);
    EXPECT_THAT(error_lines(), ElementsAre(c.line));
  }
}

TEST_F(FailureLines, OtherFailuresAreNotAboutTheFields) {
  handles().Pause = {};
  // Pause is unset here too, yet the line carries only the exception's own text: the field list
  // belongs to missing references.
  rt->guarded(handles(), "test", [] { throw std::runtime_error("out of seed"); });
  EXPECT_THAT(error_lines(), ElementsAre("HandleProbe on /Holder: test: out of seed"));
}

}  // namespace
}  // namespace furrow::testing
