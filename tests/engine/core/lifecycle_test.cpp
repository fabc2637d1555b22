/*
 * Checks the order in which the runtime calls behaviour hooks, when loads and destroys take
 * effect, and what a new process resets. Probes write "label:hook" lines to a journal, and
 * take_journal() returns and empties it, so each expectation covers only what happened since the
 * last take. load_scene() only notes a request, which the next frame or load_pending_scene()
 * carries out. The names and labels expected here come from the test scene files, so the two must
 * change together.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/runtime_fixture.hpp"

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::ThrowsMessage;

class Lifecycle : public RuntimeFixture {
 protected:
  // The frame lets the first on_start calls happen and the take drops their lines, so tests begin
  // with a scene already running. In it C is inactive and D's probe is disabled.
  void SetUp() override {
    load_now("CoreA");
    frames(1);
    take_journal();
  }
};

TEST_F(Lifecycle, LoadCreatesThenEnablesActiveObjectsInFileOrderDepthFirst) {
  // SetUp has already made Survivor, which outlives loads and would not be created again; only a
  // new process shows the full order.
  relaunch();
  load_now("CoreA");
  // Create and enable go in pairs, object by object: root is enabled before b is created. The
  // inactive C gives no line at all, and the disabled d is created but not enabled.
  EXPECT_THAT(take_journal(),
              ElementsAre("survivor:on_create", "survivor:on_enable", "root:on_create",
                          "root:on_enable", "b:on_create", "b:on_enable", "d:on_create"));
  frames(1);
  EXPECT_THAT(take_journal(), ElementsAre("survivor:on_start", "root:on_start", "b:on_start"));
  frames(3);
  EXPECT_THAT(take_journal(), IsEmpty());
}

TEST_F(Lifecycle, ActivationRunsCreateOnceAndEnableEachTime) {
  // C was inactive at load, so its on_create waited until now.
  object("C")->set_active(true);
  EXPECT_THAT(take_journal(), ElementsAre("c:on_create", "c:on_enable"));
  frames(1);
  EXPECT_THAT(take_journal(), ElementsAre("c:on_start"));

  object("Root")->set_active(false);
  EXPECT_THAT(take_journal(), ElementsAre("root:on_disable", "b:on_disable", "c:on_disable"));
  // Switching Root off leaves B's own flag alone, which is why B comes back by itself when Root
  // does.
  EXPECT_FALSE(object("B")->active_in_hierarchy());
  EXPECT_TRUE(object("B")->active_self());

  object("Root")->set_active(true);
  EXPECT_THAT(take_journal(), ElementsAre("root:on_enable", "b:on_enable", "c:on_enable"));
  frames(1);
  EXPECT_THAT(take_journal(), IsEmpty()) << "a behaviour starts only once";
}

TEST_F(Lifecycle, DisabledBehaviourIsCreatedButNeitherEnabledNorStarted) {
  Probe& d = probe("D");
  frames(1);
  take_journal();
  // The probe had its on_create at load, so enabling it for the first time brings on_enable only,
  // and on_start with the next frame.
  d.set_enabled(true);
  EXPECT_THAT(take_journal(), ElementsAre("d:on_enable"));
  frames(1);
  EXPECT_THAT(take_journal(), ElementsAre("d:on_start"));
  d.set_enabled(false);
  EXPECT_THAT(take_journal(), ElementsAre("d:on_disable"));
}

TEST_F(Lifecycle, UnloadDisablesEverythingThenDestroysEverything) {
  rt->load_scene("CoreB");
  EXPECT_THAT(take_journal(), IsEmpty()) << "loads wait for the next frame";
  frames(1);
  // All disables come before the first on_destroy, so no probe is destroyed while another is still
  // enabled. d was never enabled and is only destroyed, c was never created and is silent, and
  // survivor stays. The new scene even gets its on_start within this same frame.
  EXPECT_THAT(take_journal(),
              ElementsAre("root:on_disable", "b:on_disable", "root:on_destroy", "b:on_destroy",
                          "d:on_destroy", "other:on_create", "other:on_enable", "other:on_start"));
  EXPECT_EQ(rt->scene_name(), "CoreB");
  EXPECT_EQ(rt->scene_position(), 1);
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndMakesHandlesMissing) {
  ObjectRef b = object("B");
  Ref<Probe> b_probe(probe("B"));
  // With frames of 1/60 s, 29 frames make about 0.483 s and 31 about 0.517 s, so the checks lie on
  // either side of the delay and do not depend on how the 30th frame rounds.
  rt->destroy(object("Root"), 0.5);
  frames(29);
  EXPECT_TRUE(b.alive());
  frames(2);
  EXPECT_FALSE(b.alive());
  EXPECT_FALSE(b_probe.alive());
  EXPECT_THROW(b.get(), MissingReference);
  EXPECT_THAT(take_journal(),
              ElementsAre("root:on_disable", "b:on_disable", "root:on_destroy", "b:on_destroy"));

  ObjectRef fresh = rt->create_object("Fresh");
  EXPECT_FALSE(b.alive()) << "a reused slot must not bring an old handle back";
  EXPECT_TRUE(fresh.alive());
}

TEST_F(Lifecycle, DestroyedComponentHandleGoesMissingWhileItsObjectStays) {
  Ref<Probe> root_probe(probe("Root"));
  // Only this component goes: Root stays active, so b below it hears nothing.
  rt->destroy(*root_probe);
  EXPECT_FALSE(root_probe.alive());
  EXPECT_TRUE(object("Root").alive());
  EXPECT_THAT(take_journal(), ElementsAre("root:on_disable", "root:on_destroy"));
}

TEST_F(Lifecycle, TriggerAndCollisionReachBothActiveObjects) {
  rt->trigger_contact(object("Root"), object("D"));
  EXPECT_THAT(take_journal(), ElementsAre("root:on_trigger D", "d:on_trigger Root"))
      << "a disabled behaviour still hears contacts";
  // One inactive side keeps the contact from both: B is active and still gets no line.
  rt->collision_contact(object("B"), object("C"));
  EXPECT_THAT(take_journal(), IsEmpty()) << "C is inactive";
}

TEST_F(Lifecycle, FindsActiveObjectsByNameAndTag) {
  EXPECT_EQ(rt->find_with_tag("Thing"), object("B"));
  // C carries the tag as well, but counts only once it is active, when the number becomes 2.
  EXPECT_EQ(rt->find_all_with_tag("Thing").size(), 1u);
  EXPECT_FALSE(rt->find("C")) << "find skips inactive objects";
  object("C")->set_active(true);
  EXPECT_EQ(rt->find_all_with_tag("Thing").size(), 2u);
  EXPECT_EQ(rt->find("C"), object("C"));
}

TEST_F(Lifecycle, SceneFileSetsPropertiesAndReferences) {
  GameObject& d = object("D").get();
  EXPECT_EQ(rt->layers().name(d.layer()), "Radar");
  EXPECT_NEAR(d.position().y, 2, 1e-6);
  EXPECT_NEAR(d.forward().x, 1, 1e-5) << "rotated 90 degrees about y";
  // C is inactive, so references in a scene file resolve to objects that are off. The fixture's
  // object() finds those too, unlike rt->find().
  EXPECT_EQ(probe("Root").target, object("C"));
  EXPECT_THAT(probe("D").targets, ElementsAre(object("B"), object("C")));
}

class SceneLoads : public RuntimeFixture {};

TEST_F(SceneLoads, ByNameIgnoresLetterCaseAndByPosition) {
  load_now("corea");
  EXPECT_EQ(rt->scene_name(), "CoreA");
  load_now("COREB");
  EXPECT_EQ(rt->scene_position(), 1);
  rt->load_scene(0);
  // Carries out the request without running a frame.
  rt->load_pending_scene();
  EXPECT_EQ(rt->scene_name(), "CoreA");
}

TEST_F(SceneLoads, LastRequestOfAFrameWins) {
  load_now("CoreA");
  // Each request replaces the one before it, whether made by name or by position.
  rt->load_scene("CoreB");
  rt->load_scene(0);
  rt->load_scene("CoreTemplates");
  frames(1);
  EXPECT_EQ(rt->scene_name(), "CoreTemplates");
}

TEST_F(SceneLoads, AHookThatLoadsRunsToItsEndAndTheNewSceneSeesItsWrites) {
  load_now("CoreLoader");
  EXPECT_EQ(rt->scene_name(), "CoreLoader") << "the load waits for the next frame";
  EXPECT_EQ(Probe::counter, 42);
  frames(1);
  EXPECT_EQ(rt->scene_name(), "CoreB");
  // Loading a scene leaves wide values alone; only a new process clears them.
  EXPECT_EQ(Probe::counter, 42);
}

TEST_F(SceneLoads, UnknownSceneIsReportedAndTheCurrentOneStays) {
  load_now("CoreA");
  load_now("Nowhere");
  rt->load_scene(99);
  rt->load_pending_scene();
  EXPECT_EQ(rt->scene_name(), "CoreA");
  EXPECT_THAT(error_lines(), ElementsAre("no scene named 'Nowhere' in the scene list",
                                         "no scene at position 99 of the scene list"));
}

TEST_F(SceneLoads, PersistentObjectsAreMadeOnceAndSurviveEveryLoad) {
  load_now("CoreA");
  ObjectRef survivor = object("Survivor");
  load_now("CoreB");
  load_now("CoreA");
  EXPECT_TRUE(survivor.alive());
  int survivors = 0;
  // The comparison adds 1 for each object of that name, so a second Survivor from loading CoreA
  // again would give 2.
  rt->for_each_object([&](GameObject& o) { survivors += o.name() == "Survivor"; });
  EXPECT_EQ(survivors, 1);

  ObjectRef kept = rt->create_object("Kept");
  // An object made at run time can be kept as well; Dropped, made the same way without this call,
  // goes with the scene.
  kept->keep_alive();
  ObjectRef dropped = rt->create_object("Dropped");
  load_now("CoreB");
  EXPECT_TRUE(kept.alive());
  EXPECT_FALSE(dropped.alive());
}

TEST_F(SceneLoads, TimeScaleIsKeptAcrossLoads) {
  load_now("CoreA");
  rt->set_time_scale(0);
  load_now("CoreB");
  EXPECT_EQ(rt->time_scale(), 0);
}

// Each broken file is reported with its file, the object path and what is wrong.
TEST_F(SceneLoads, BrokenFilesAreReportedAndLeaveTheCurrentSceneInPlace) {
  struct Case {
    const char* scene;
    const char* message;
  };
  const Case cases[] = {
      {"BrokenSyntax", "core_broken_syntax.json: [json.exception.parse_error"},
      {"BrokenType", "core_broken_type.json: /Canvas/Panel: unknown component type 'NoSuchThing'"},
      {"BrokenField", "core_broken_field.json: /Canvas/Panel: Probe: unknown field 'lable'"},
      {"BrokenId",
       "core_broken_id.json: /Canvas/Panel: Probe: field 'target': unknown id 'nowhere'"},
      {"BrokenValue",
       "core_broken_value.json: /Canvas/Panel: Probe: field 'value': expected an int, got "
       "\"seven\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    relaunch();
    load_now("CoreA");
    // The handle shows that the very same Root survives; a reloaded scene would have a new one
    // under the same name.
    ObjectRef root = object("Root");
    take_journal();
    load_now(c.scene);
    EXPECT_EQ(rt->scene_name(), "CoreA");
    EXPECT_TRUE(root.alive());
    EXPECT_FALSE(object("Canvas")) << "nothing of the broken file is left";
    // Emptied just before the load, the journal shows that no hook ran, neither in the scene that
    // stays nor for objects of the broken file.
    EXPECT_THAT(take_journal(), IsEmpty());
    ASSERT_EQ(error_lines().size(), 1u);
    EXPECT_THAT(error_lines()[0], HasSubstr(c.message));
  }
}

TEST_F(SceneLoads, TemplatesAreInlinedWithPrefixedIdsAndMergedFields) {
  load_now("CoreTemplates");
  EXPECT_THAT(error_lines(), IsEmpty());
  ObjectRef first = object("FirstPanel");
  ASSERT_TRUE(first);
  // Both panels have a Button, so this one is reached through its parent rather than by name
  // alone.
  ObjectRef second_button = object("Panel")->child("Button");
  Probe& user = probe("User");
  EXPECT_THAT(user.targets, ElementsAre(first, second_button));
  EXPECT_EQ(first->require<Probe>().value, 1);
  EXPECT_EQ(object("Panel")->require<Probe>().value, 2);
  EXPECT_EQ(object("Panel")->require<Probe>().label, "panel") << "merged, not replaced";
  // A reference inside a template must lead to the button of its own instance, not to the other
  // panel's.
  EXPECT_EQ(first->require<Probe>().target, first->child("Button"));
  EXPECT_NEAR(object("Panel")->position().x, 5, 1e-6);
}

class Process : public RuntimeFixture {};

TEST_F(Process, WideValuesAreZeroedForEachNewProcess) {
  Probe::counter = 7;
  relaunch();
  EXPECT_EQ(Probe::counter, 0);
}

TEST_F(Process, StartupHookNamedByTheSceneListRunsOnceAfterTheFirstLoadOfEachProcess) {
  // Unlike counter, this value is not cleared by a new process, as the 2 at the end shows, so the
  // test sets it to zero itself.
  Probe::startup_runs = 0;
  relaunch();
  EXPECT_EQ(Probe::startup_runs, 0);
  // relaunch() alone loads nothing; start() loads the scene at position 0 and then runs the hook.
  rt->start();
  EXPECT_EQ(rt->scene_position(), 0);
  EXPECT_EQ(Probe::startup_runs, 1);
  load_now("CoreB");
  load_now("CoreA");
  EXPECT_EQ(Probe::startup_runs, 1);
  relaunch();
  rt->start();
  EXPECT_EQ(Probe::startup_runs, 2);
}

TEST_F(Process, ASecondOneIsRefusedAndTheRunningOneStaysIntact) {
  Probe::counter = 7;
  ObjectRef kept = make_object("Kept");
  rt->add_component<Probe>(*kept);
  // The constructor must refuse before it touches shared state, or the running process would lose
  // its wide values or its place as the current one.
  EXPECT_THAT([&] { Runtime second(store, FURROW_TEST_DIR "/assets", install_engine); },
              ThrowsMessage<std::logic_error>(HasSubstr("a game process is already running")));
  EXPECT_EQ(&Runtime::current(), rt.get());
  EXPECT_EQ(Probe::counter, 7) << "the running process keeps its wide values";
  EXPECT_TRUE(kept.alive());
  // Drops the create and enable lines of Kept's probe. That probe has no label, so its on_start
  // reads ":on_start", and getting it shows that the first process still runs frames.
  take_journal();
  frames(1);
  EXPECT_THAT(take_journal(), ElementsAre(":on_start"));
}

TEST_F(Process, AnUnknownStartupHookIsReported) {
  // A known class without such a hook and an unknown class must both throw.
  EXPECT_THROW(registry().run_startup_hook("Probe.Nothing"), DataError);
  EXPECT_THROW(registry().run_startup_hook("Nobody.CountStartup"), DataError);
}

}  // namespace
}  // namespace furrow::testing
