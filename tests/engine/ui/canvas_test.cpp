/*
 * Checks which control a tap, a held pointer or a click by handle reaches, and what the control
 * then runs. Input calls queue their work and the next frame carries it out, so a test acts, calls
 * frames and compares the recorder's list of calls. Later fixtures show modal panels over other
 * controls and compare both what is hidden and what still takes taps. Fill amounts and nested
 * rectangles are checked directly, without input.
 */
#include <cmath>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "ui_fixture.hpp"

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Two canvases: "Back" (sort order 0) holds a wide button and, over it, a smaller one in the
// same canvas; "Front" (sort order 5) loads first but is on top, with a button over the right
// half. Below them, unusable buttons lie over "Under", which loads before them.
class CanvasTaps : public UiFixture {
 protected:
  // Creation order matters here: within a canvas the later button wins, so moving a line changes
  // which one a tap finds.
  void SetUp() override {
    front = canvas("Front", 5);
    back = canvas("Back", 0);
    named_button("Wide", back, {0, 0, 1, 0.5f});
    named_button("Small", back, {0.1f, 0.1f, 0.2f, 0.2f});
    named_button("Right", front, {0.5f, 0, 0.5f, 0.5f});
    named_button("Under", back, {0, 0.6f, 1, 0.4f});
    named_button("Inactive", back, {0, 0.6f, 0.2f, 0.2f}).owner().set_active(false);
    named_button("Locked", back, {0.3f, 0.6f, 0.2f, 0.2f}).set_interactable(false);
    named_button("Disabled", back, {0.6f, 0.6f, 0.2f, 0.2f}).set_enabled(false);
    named_button("Loose", {}, {0, 0.9f, 1, 0.1f});  // on no canvas
  }

  // Clears the recorder first, so the result holds only what this tap caused. The one frame is
  // needed because the tap is only queued until then.
  std::vector<std::string> tap_and_take(glm::vec2 at) {
    recorder->calls.clear();
    input().tap(at);
    frames(1);
    return recorder->calls;
  }

  ObjectRef front, back;
};

TEST_F(CanvasTaps, ATapReachesTheTopmostUsableButtonUnderIt) {
  struct Case {
    const char* what;
    glm::vec2 at;
    std::vector<std::string> heard;
  };
  // The point (0.15, 0.15) lies in Wide and in Small, which spans 0.1 to 0.3 both ways. The point
  // (0.5, 0.5) is the lower left corner of Right and also on the lower edge of Wide, so it tests
  // the edge and the sort order together.
  const std::vector<Case> cases = {
      {"later in load order is on top", {0.15f, 0.15f}, {"Say Small"}},
      {"only the wide one is there", {0.4f, 0.4f}, {"Say Wide"}},
      {"higher canvas sort order is on top of later load", {0.75f, 0.25f}, {"Say Right"}},
      {"the edge of a rectangle counts", {0.5f, 0.5f}, {"Say Right"}},
      {"an inactive button is passed through", {0.1f, 0.7f}, {"Say Under"}},
      {"a non-interactable button is passed through", {0.4f, 0.7f}, {"Say Under"}},
      {"a disabled button is passed through", {0.7f, 0.7f}, {"Say Under"}},
      {"a button on no canvas is never hit", {0.5f, 0.95f}, {"Say Under"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(tap_and_take(c.at), c.heard);
  }
}

TEST_F(CanvasTaps, AnInactiveOrDisabledCanvasTakesNoTaps) {
  // The two switches add up: without Front the point over Right falls through to Wide, and without
  // Back's canvas as well nothing is left to hit.
  front->set_active(false);
  EXPECT_THAT(tap_and_take({0.75f, 0.25f}), ElementsAre("Say Wide"));
  back->require<Canvas>().set_enabled(false);
  EXPECT_THAT(tap_and_take({0.75f, 0.25f}), IsEmpty());
}

TEST_F(CanvasTaps, ATapRunsInTheNextFrameOnly) {
  input().tap({0.15f, 0.15f});
  EXPECT_THAT(recorder->calls, IsEmpty()) << "nothing runs before the frame";
  frames(1);
  EXPECT_THAT(recorder->calls, ElementsAre("Say Small"));
  // The frame that ran the tap used it up, so two more add nothing.
  frames(2);
  EXPECT_THAT(recorder->calls, ElementsAre("Say Small"));
}

TEST_F(CanvasTaps, ATapRunsBeforeTheFramesStartHooks) {
  // A behaviour added now starts in the next frame, after the input step: its on_start sees
  // the click already done.
  class StartWatcher : public Behaviour {
    FURROW_COMPONENT(StartWatcher)
   public:
    // Has to be set before the first frame after the component is added, because on_start reads
    // through it.
    Ref<UiRecorder> recorder;
    // Starts at 0, so a start hook that never ran fails the test just as one that ran before the
    // tap does.
    std::size_t calls_at_start = 0;
    void on_start() override { calls_at_start = recorder->calls.size(); }
  };
  auto& watcher = rt->add_component<StartWatcher>(*target);
  watcher.recorder = recorder;
  input().tap({0.15f, 0.15f});
  frames(1);
  EXPECT_EQ(watcher.calls_at_start, 1u);
}

TEST_F(CanvasTaps, HeldFingerRunsDownThenUpAndClicksOnlyWhenLiftedOnTheControl) {
  // Pedal overlaps Under and Inactive on the other canvas; Front's higher sort order puts it on
  // top at (0.1, 0.7).
  Button& pedal = named_button("Pedal", front, {0, 0.6f, 0.3f, 0.3f});
  pedal.on_pointer_down() = {call("Say", "down")};
  pedal.on_pointer_up() = {call("Say", "up")};
  input().pointer_down(0, {0.1f, 0.7f});
  frames(1);
  EXPECT_THAT(recorder->calls, ElementsAre("Say down"));
  // Holding repeats nothing: after these frames the list still has a single "Say down".
  frames(3);
  input().pointer_up(0, {0.1f, 0.7f});
  frames(1);
  EXPECT_THAT(recorder->calls, ElementsAre("Say down", "Say up", "Say Pedal"));

  recorder->calls.clear();
  // Both events fall in one frame. The lift at (0.9, 0.95) is outside Pedal, which ends at 0.3
  // across, yet Pedal still gets its release. No click follows, not even on Under, which lies at
  // that point.
  input().pointer_down(1, {0.1f, 0.7f});
  input().pointer_up(1, {0.9f, 0.95f});  // slid off before lifting
  frames(1);
  EXPECT_THAT(recorder->calls, ElementsAre("Say down", "Say up"));
}

// Work fills the screen, so taps find it as well as calls by handle. Its parent Panel lets a test
// make Work inactive without touching Work's own flag.
class ControlsByHandle : public UiFixture {
 protected:
  void SetUp() override {
    ObjectRef root = canvas("Canvas");
    panel = rt->create_object("Panel", root);
    work = named_button("Work", panel, {0, 0, 1, 1});
    work->on_pointer_down() = {call("Say", "down")};
    work->on_pointer_up() = {call("Say", "up")};
  }
  ObjectRef panel;
  Ref<Button> work;
};

// The second frame shows that the click is not run again.
TEST_F(ControlsByHandle, ClickIsAPressAndReleaseRunInTheNextFrame) {
  input().click(*work);
  EXPECT_THAT(recorder->calls, IsEmpty());
  frames(1);
  EXPECT_THAT(recorder->calls, ElementsAre("Say down", "Say up", "Say Work"));
  frames(1);
  EXPECT_THAT(recorder->calls, ElementsAre("Say down", "Say up", "Say Work"));
}

TEST_F(ControlsByHandle, ClickAndPressAreRefusedOnAControlThePlayerCannotTouch) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    const char* reason;
  };
  // Each reason is a part of the refusal's text. An inactive parent is reported under the path of
  // the control, not of the parent.
  const std::vector<Case> cases = {
      {"own object inactive", [this] { work->owner().set_active(false); },
       "/Canvas/Panel/Work is inactive"},
      {"parent inactive", [this] { panel->set_active(false); }, "/Canvas/Panel/Work is inactive"},
      {"not interactable", [this] { work->set_interactable(false); },
       "Button on /Canvas/Panel/Work is not interactable"},
      {"disabled", [this] { work->set_enabled(false); },
       "Button on /Canvas/Panel/Work is disabled"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.spoil();
    // The two methods share a signature, so a member pointer drives both through the same checks.
    for (auto act : {&Input::click, &Input::press}) {
      try {
        (input().*act)(*work);
        ADD_FAILURE() << "not refused";
      } catch (const InputRefused& e) {
        EXPECT_THAT(e.what(), HasSubstr(c.reason));
      }
    }
    // The refusal comes at the call; this frame shows that nothing had been queued before it.
    frames(1);
    EXPECT_THAT(recorder->calls, IsEmpty());
    // Restores all four switches whichever one was spoiled, so each case has a single reason to be
    // refused.
    work->owner().set_active(true);
    panel->set_active(true);
    work->set_interactable(true);
    work->set_enabled(true);
  }
}

TEST_F(ControlsByHandle, AClickOnAControlThatGoesAwayBeforeTheFrameDoesNothing) {
  input().click(*work);
  // The click was accepted while Work was usable. Hiding the parent before the frame drops the
  // press and the release too, not just the click.
  panel->set_active(false);
  frames(1);
  EXPECT_THAT(recorder->calls, IsEmpty());
}

TEST_F(ControlsByHandle, AControlItsOwnPointerDownListSpoilsIsNotClicked) {
  recorder->lock_target = Ref<Selectable>(*work);
  struct Spoiler {
    const char* what;
    ClickAction action;
    std::vector<std::string> heard;
  };
  // The spoiling action runs second in the pointer-down list, so "Say down" is heard in both
  // cases. What differs is whether the release still follows; the click never does.
  const std::vector<Spoiler> spoilers = {
      {"hidden: not even released",
       {work->object(), "GameObject", "SetActive", false},
       {"Say down"}},
      {"locked: released only", call("Lock"), {"Say down", "Say up"}},
  };
  // A click by handle and a tap by position must end the same way.
  const std::vector<std::pair<const char*, std::function<void()>>> drives = {
      {"click", [this] { input().click(*work); }},
      {"tap",
       [this] {
         input().tap({0.5f, 0.5f});
       }},
  };
  for (const auto& spoiler : spoilers) {
    work->on_pointer_down() = {call("Say", "down"), spoiler.action};
    for (const auto& [how, drive] : drives) {
      SCOPED_TRACE(std::string(spoiler.what) + " by " + how);
      recorder->calls.clear();
      // The drive before this one left Work hidden or locked. Without the reset, click would throw
      // InputRefused instead of running the list.
      work->owner().set_active(true);
      work->set_interactable(true);
      drive();
      frames(1);
      EXPECT_EQ(recorder->calls, spoiler.heard);
    }
  }
}

TEST_F(ControlsByHandle, PressAndReleaseRunTheirListsInTheNextFrame) {
  // "Say Work" never appears below: a press and a release by handle run their own lists without
  // making a click.
  input().press(*work);
  frames(1);
  EXPECT_THAT(recorder->calls, ElementsAre("Say down"));
  work->set_interactable(false);  // a held control made unusable still hears the release
  input().release(*work);
  EXPECT_THAT(recorder->calls, ElementsAre("Say down"));
  frames(1);
  EXPECT_THAT(recorder->calls, ElementsAre("Say down", "Say up"));
  panel->set_active(false);
  EXPECT_THROW(input().release(*work), InputRefused);
}

TEST_F(ControlsByHandle, AToggleFlipsAndTellsItsNewValue) {
  auto& sound = control<Toggle>("Sound", panel, {0, 0, 1, 1});
  // Count is given no argument here but is recorded with 1 and then 0, so the toggle hands it the
  // new value; Ping runs without one.
  sound.on_value_changed() = {call("Count"), call("Ping")};
  input().click(sound);
  frames(1);
  EXPECT_TRUE(sound.is_on());
  input().tap({0.5f, 0.5f});  // the toggle loads after Work, so it is on top
  frames(1);
  EXPECT_FALSE(sound.is_on());
  EXPECT_THAT(recorder->calls, ElementsAre("Count 1", "Ping", "Count 0", "Ping"));
  // Neither call adds an entry: the toggle is already off, so the first changes nothing, and the
  // second changes the value silently.
  sound.set_is_on(false);
  sound.set_is_on_without_notify(true);
  EXPECT_THAT(recorder->calls, ElementsAre("Count 1", "Ping", "Count 0", "Ping"));
}

// Reading a field takes a reference resolver even for a plain number; this one answers each id
// with an empty reference.
class NoIds : public RefReader {
 public:
  ObjectRef object(const std::string&) const override { return {}; }
};

TEST(UiImage, FillAmountIsClampedOnEveryWrite) {
  struct Case {
    float written;
    float kept;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // NaN compares false with both bounds, so an ordinary clamp would let it through; it must be
  // kept as 0.
  const std::vector<Case> cases = {{-0.5f, 0}, {0, 0},   {0.25f, 0.25f}, {1, 1},
                                   {1.5f, 1},  {nan, 0}, {-inf, 0},      {inf, 1}};
  // No runtime fixture is used here, so the types are registered by hand before the lookup below,
  // whose result is dereferenced unchecked.
  register_engine_types(registry());
  const FieldInfo& field = *registry().find("Image")->field("fillAmount");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    Image image;
    image.set_fill_amount(c.written);
    EXPECT_EQ(image.fill_amount(), c.kept);
    Image loaded;
    // The second way in: a value read through the registered field must be clamped like one given
    // to the setter.
    field.read(loaded, c.written, NoIds{});
    EXPECT_EQ(loaded.fill_amount(), c.kept) << "as a scene field";
  }
}

TEST_F(UiFixture, ParentSpaceRectsNestInTheNearestAncestorRect) {
  ObjectRef screen = rt->create_object("Screen");
  rt->add_component<RectTransform>(*screen).set_rect({0.5f, 0, 0.5f, 0.5f});
  ObjectRef bare = rt->create_object("Bare", screen);  // no rectangle of its own: looked past
  ObjectRef panel = rt->create_object("Panel", bare);
  auto& panel_rect = rt->add_component<RectTransform>(*panel);
  panel_rect.set_rect({0.5f, 0.5f, 0.5f, 0.5f});
  panel_rect.set_space(RectSpace::parent);
  ObjectRef icon = rt->create_object("Icon", panel);
  auto& icon_rect = rt->add_component<RectTransform>(*icon);
  icon_rect.set_rect({0, 0.5f, 0.5f, 0.5f});
  icon_rect.set_space(RectSpace::parent);

  // Panel starts at 0.5 + 0.5 * 0.5 = 0.75 across and 0 + 0.5 * 0.5 = 0.25 down, with sides of
  // 0.25. Icon then starts at 0.25 + 0.5 * 0.25 = 0.375 down, with sides of 0.125. These are exact
  // in binary, so plain equality works.
  EXPECT_EQ(panel_rect.screen_rect(), (Rect{0.75f, 0.25f, 0.25f, 0.25f}));
  EXPECT_EQ(icon_rect.screen_rect(), (Rect{0.75f, 0.375f, 0.125f, 0.125f}));
  // In screen space the same four numbers are fractions of the whole screen and the ancestors no
  // longer count.
  icon_rect.set_space(RectSpace::screen);
  EXPECT_EQ(icon_rect.screen_rect(), (Rect{0, 0.5f, 0.5f, 0.5f}));
}

// A HUD with a driving button, a result panel with its own button, and a pause panel shown over
// it: only the topmost shown modal panel and what is painted after it stay on screen.
class ModalPanels : public UiFixture {
 protected:
  // Result is created before Pause, so Pause is the topmost when both are shown. Both start
  // inactive and each test shows what it needs.
  void SetUp() override {
    root = canvas("Canvas");
    named_button("Gas", root, {0, 0.5f, 0.3f, 0.5f});
    result = rt->create_object("Result", root);
    rt->add_component<RectTransform>(*result).set_rect({0.2f, 0.2f, 0.6f, 0.6f});
    rt->add_component<ModalPanel>(*result);
    named_button("Next", result, {0.25f, 0.6f, 0.5f, 0.2f});
    pause = rt->create_object("Pause", root);
    rt->add_component<RectTransform>(*pause).set_rect({0.3f, 0.3f, 0.4f, 0.4f});
    rt->add_component<ModalPanel>(*pause);
    named_button("Resume", pause, {0.3f, 0.3f, 0.4f, 0.2f});
    named_button("Later", root, {0.8f, 0.8f, 0.2f, 0.2f});  // painted after both panels
    result->set_active(false);
    pause->set_active(false);
  }

  // Keeps painting order, which the expected lists rely on, and asks for the cover afresh so it
  // follows the panels' present state.
  std::vector<std::string> hidden_names() {
    std::vector<std::string> names;
    for (const GameObject* object : painting_order(*rt)) {
      if (modal_cover(*rt).hides(*object)) names.push_back(object->name());
    }
    return names;
  }

  std::vector<std::string> tap_and_take(glm::vec2 at) {
    recorder->calls.clear();
    input().tap(at);
    frames(1);
    return recorder->calls;
  }

  ObjectRef root, result, pause;
};

TEST_F(ModalPanels, TheTopmostShownPanelHidesWhatIsPaintedBeforeItButItsAncestors) {
  EXPECT_EQ(modal_cover(*rt).modal, nullptr);
  EXPECT_THAT(hidden_names(), IsEmpty());
  EXPECT_THAT(tap_and_take({0.1f, 0.9f}), ElementsAre("Say Gas"));

  // Canvas is painted before Result too, but stays off the hidden list because it is Result's
  // ancestor.
  result->set_active(true);
  EXPECT_EQ(modal_cover(*rt).modal, result->get<ModalPanel>());
  EXPECT_THAT(hidden_names(), ElementsAre("Gas"));
  EXPECT_THAT(tap_and_take({0.1f, 0.9f}), IsEmpty()) << "the driving button takes no taps";
  EXPECT_THAT(tap_and_take({0.5f, 0.7f}), ElementsAre("Say Next"));
  EXPECT_THAT(tap_and_take({0.9f, 0.9f}), ElementsAre("Say Later"));

  pause->set_active(true);
  EXPECT_THAT(hidden_names(), ElementsAre("Gas", "Result", "Next"));
  EXPECT_THAT(tap_and_take({0.5f, 0.7f}), IsEmpty()) << "the result's button lies under the pause";
  EXPECT_THAT(tap_and_take({0.5f, 0.4f}), ElementsAre("Say Resume"));

  // Pause's object is still active, but the cover falls back to Result: Result and Next return
  // while Gas stays hidden.
  pause->require<ModalPanel>().set_enabled(false);
  EXPECT_THAT(hidden_names(), ElementsAre("Gas")) << "a disabled modal panel covers nothing";
}

TEST_F(ModalPanels, APanelOnAHigherCanvasCoversTheLowerCanvas) {
  ObjectRef front = canvas("Front", 3);
  ObjectRef dialog = rt->create_object("Dialog", front);
  rt->add_component<RectTransform>(*dialog).set_rect({0.2f, 0.2f, 0.6f, 0.6f});
  rt->add_component<ModalPanel>(*dialog);
  // Canvas itself is hidden this time, since it is no ancestor of Dialog. Later goes too, although
  // it is painted last on its own canvas, because Front is painted after all of it.
  EXPECT_THAT(hidden_names(), ElementsAre("Canvas", "Gas", "Later"));
  EXPECT_THAT(tap_and_take({0.9f, 0.9f}), IsEmpty());
}

}  // namespace
}  // namespace furrow::testing
