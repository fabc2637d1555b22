/*
 * Loads a scene of switch components and checks which objects they show or hide. The tests flip
 * the watched objects, let a frame run so the switches can react, and then read the active flags.
 * One switch takes its condition from the store, so the stored text has to be written before the
 * scene loads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/data/scene_file.hpp"
#include "engine/ui/scene_switches.hpp"
#include "ui_fixture.hpp"

namespace furrow::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// A garage model's switches: a Select button that gives way to the tick and the padlock, the
// tick shown from the store, and a preset that writes a label's text.
class SceneSwitches : public UiFixture {
 protected:
  // Awakening comes after the whole scene is built, and the frame after it gives the switches a
  // first run before a test looks.
  void load() {
    rt->awaken(build_scene_file(*rt, FURROW_TEST_DIR "/assets/scenes/ui_switches.json"));
    frames(1);
  }
  bool shown(const char* name) { return object(name)->active_self(); }
};

TEST_F(SceneSwitches, TheTargetIsShownExactlyWhileNoneOfItsCoversIs) {
  load();
  struct Case {
    bool tick, lock, select;
  };
  // The last row repeats the first to show that the target comes back after being covered.
  const Case cases[] = {{false, false, true},
                        {true, false, false},
                        {false, true, false},
                        {true, true, false},
                        {false, false, true}};
  for (const Case& c : cases) {
    object("Tick")->set_active(c.tick);
    object("Lock")->set_active(c.lock);
    frames(1);
    EXPECT_EQ(shown("Select"), c.select) << "tick " << c.tick << ", lock " << c.lock;
  }
}

TEST_F(SceneSwitches, TheStoreMatchRunsOnlyOnItsValue) {
  // The comparison respects letter case: "Green" does not match "green".
  const struct {
    const char* stored;
    bool tick;
  } cases[] = {{"green", true}, {"red", false}, {"", false}, {"Green", false}};
  for (const auto& c : cases) {
    relaunch();
    store->write_text("tractor", c.stored);
    load();
    EXPECT_EQ(shown("Tick"), c.tick) << "stored '" << c.stored << "'";
    EXPECT_EQ(shown("Select"), !c.tick) << "the Select button gives way in the same frame";
  }
}

TEST_F(SceneSwitches, TheNoticeShowsForItsSecondsOnceTheWatchedObjectIsSwitchedOff) {
  load();
  object("Lock")->set_active(true);
  frames(1);
  EXPECT_FALSE(shown("Unlocked")) << "switched on is no notice";
  object("Lock")->set_active(false);
  frames(1);
  EXPECT_TRUE(shown("Unlocked"));
  // The two waits bracket the notice's length: still up after 1.9 seconds, gone after about 2.1.
  play_seconds(1.9);
  EXPECT_TRUE(shown("Unlocked"));
  play_seconds(0.2);
  EXPECT_FALSE(shown("Unlocked"));
}

TEST_F(SceneSwitches, AnObjectOffFromTheStartGivesNoNotice) {
  // The lock is already off in the loaded scene, so there is no change from on to off for the
  // notice to react to.
  load();
  play_seconds(0.5);
  EXPECT_FALSE(shown("Lock"));
  EXPECT_FALSE(shown("Unlocked"));
}

TEST_F(SceneSwitches, APresetWritesItsTextIntoTheField) {
  load();
  object("Preset")->require<FieldPreset>().write();
  EXPECT_EQ(object("Caption")->require<Label>().text(), "new");
}

TEST_F(SceneSwitches, APresetOfAClassThatDoesNotExistIsAnErrorLineThatNamesIt) {
  ObjectRef holder = make_object("BadPreset", false);
  rt->add_component<FieldPreset>(*holder);
  holder->set_active(true);
  EXPECT_THAT(error_lines(), Contains(HasSubstr("FieldPreset: unknown class ''")));
}

}  // namespace
}  // namespace furrow::testing
