/*
 * Runs ten stop-trigger classes through one shared set of tests, driven by a table of their
 * fields, the walkers they hold back at creation and the way their routes end. The fixture builds
 * a vehicle for a class named by string and fills in its fields by name. A test then enters stops
 * by tag and lets game time pass. A stop enables walkers, shows indicators and starts a timed
 * sequence that removes the indicators, and at the final stop the panel appears and time freezes.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.hpp"
#include "engine/render/animation.hpp"
#include "game/game_fixture.hpp"
#include "game/missions/passenger/stop_trigger.hpp"

namespace furrow::game {
namespace {

// What each stop-trigger class holds and how its route ends.
struct RouteCase {
  // Name under which the registry knows the class; build() looks it up there.
  const char* type;
  // Complete set of described field names. The name alone decides whether a field is a panel, an
  // indicator or a walker.
  std::set<std::string> fields;
  // Walkers disabled on activation, in the order the class goes through them. That order matters
  // when one is unset, since the later ones then stay enabled.
  std::vector<std::string> creation_list;
  const char* final_tag;
  std::vector<std::string> final_indicators;
};

// Defined ahead of routes because that table copies it during its own initialisation, and objects
// in one source file are initialised in the order they are written.
const std::set<std::string> all_nine = {"m1", "m2", "m3", "m4", "m5", "m6", "f1", "f2", "f3"};
// Takes names by value, so the insertion leaves all_nine unchanged for the next route that uses
// it.
std::set<std::string> with(std::set<std::string> names, std::set<std::string> more) {
  names.insert(more.begin(), more.end());
  return names;
}

// Tags are matched with their case, so spellings such as "Flevel2.3" and "FLevel3.3" must stay
// exactly as they are. Two routes share the final tag "FLevel3.3", and the tenth uses it for a
// stop along the way.
const RouteCase routes[] = {
    {"PlayerCollision_1",
     {"male", "drop", "d", "LevelComplete", "LevelFailed"},
     {"male"},
     "level1end",
     {"d"}},
    {"PlayerCollision_2",
     {"male_1pick", "female_1pick", "female_1drop", "d2", "d3", "LevelComplete"},
     {"male_1pick", "female_1pick"},
     "Level2.3",
     {"d3"}},
    {"NewBehaviourScript2",
     {"f1", "m1", "f2", "m2", "d", "d1", "d2", "d3", "LevelComplete"},
     {"f1", "m1", "f2", "m2"},
     "Level3.3",
     {"d2", "d3"}},
    {"NewBehaviourScript",
     {"f1", "m1", "m2", "m3", "f2", "m4", "d", "d1", "d2", "d3", "d4", "d5", "LevelComplete"},
     {"f1", "m1", "m2", "m3", "f2", "m4"},
     "Level4.4",
     {"d4", "d5"}},
    {"NewBehaviourScript1",
     with(all_nine, {"d", "d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8", "LevelComplete"}),
     {"m1", "m2", "m3", "m4", "m5", "m6", "f1", "f2", "f3"},
     "Level5.6",
     {"d7", "d8"}},
    {"PlyerCollision_6",
     {"m1", "f1", "d", "d1", "LevelComplete"},
     {"m1", "f1"},
     "FLevel1.2",
     {"d1"}},
    {"PlayerCollision_7",
     {"m1", "m2", "f1", "f2", "d", "d1", "d2", "d3", "LevelComplete"},
     {"m1", "m2", "f1", "f2"},
     "Flevel2.3",
     {"d2", "d3"}},
    {"PlayerCollision_8",
     {"m1", "m2", "f1", "f2", "d", "d1", "d2", "d3", "LevelComplete"},
     {"m1", "m2", "f1", "f2"},
     "FLevel3.3",
     {"d2", "d3"}},
    {"PlayerCollision_9",
     {"m1", "m2", "m3", "m4", "f1", "f2", "d", "d1", "d2", "d3", "d4", "d5", "LevelComplete"},
     {"m3", "m4", "m1", "m2", "f1", "f2"},
     "FLevel3.3",
     {"d2", "d3"}},
    {"PlayerCollision_10",
     with(all_nine, {"d", "d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8", "LevelComplete"}),
     {"m3", "m4", "m1", "m2", "f1", "f2", "m5", "m6", "f3"},
     "stopf",
     {"d7", "d8"}},
};

bool is_panel(const std::string& field) {
  return field == "LevelComplete" || field == "LevelFailed";
}
// The size test keeps "drop" out: it starts with d but names a walker, while "d" and "d2" are
// indicators.
bool is_indicator(const std::string& field) {
  return field == "d" || (field.size() == 2 && field[0] == 'd');
}
// Whatever is neither panel nor indicator counts as a walker, so a new kind of field needs a test
// of its own here.
bool is_walker(const std::string& field) {
  return !is_panel(field) && !is_indicator(field);
}

// The type must be in the table, because the search result is dereferenced without a check for the
// end.
const RouteCase& route_of(std::string_view type) {
  return *std::find_if(std::begin(routes), std::end(routes),
                       [&](const RouteCase& r) { return r.type == type; });
}

// The passenger vehicle with one stop-trigger class, every walker and indicator its fields name
// (walkers enabled and far from the doors, indicators hidden), and the two panels hidden.
class StopTriggerTest : public TestAssetsFixture {
 protected:
  // Fields named in unset stay empty, which is how tests provoke the errors of a missing
  // reference. The vehicle is inactive while it is filled, so the class's creation step sees the
  // finished fields.
  stop_trigger& build(std::string_view type, const std::vector<std::string>& unset = {}) {
    vehicle = rt->create_object("Bus");
    vehicle->set_active(false);
    vehicle->set_tag("Player");
    rt->add_component<Rigidbody>(*vehicle).set_kinematic(true);
    // The doors are children of the vehicle, so their local positions put them one unit to either
    // side of it.
    rt->create_object("Door1", vehicle)->set_local_position({-1, 1, 0});
    rt->create_object("Door2", vehicle)->set_local_position({1, 1, 0});
    auto& trigger = static_cast<stop_trigger&>(rt->add_component(*vehicle, *registry().find(type)));
    for (const auto& field : route_of(type).fields) {
      if (std::find(unset.begin(), unset.end(), field) != unset.end()) continue;
      if (is_panel(field)) {
        trigger.*
            (field == "LevelComplete" ? &stop_trigger::LevelComplete : &stop_trigger::LevelFailed) =
            make_object(field, false);
      } else if (is_indicator(field)) {
        trigger.*stop_trigger::indicator_member(field) = make_object(field, false);
      } else {
        trigger.*stop_trigger::walker_member(field) = walker(field);
      }
    }
    // Activation runs the creation step, which disables the walkers of the creation list.
    vehicle->set_active(true);
    stops = rt->create_object("Stops");
    frames(1);
    return trigger;
  }

  Ref<PassengerScript> walker(const std::string& name) {
    ObjectRef made = make_object(name);
    made->set_position({100, 0, 100});
    rt->add_component<Animation>(*made).add_clip("maleWalk");
    return Ref<PassengerScript>(rt->add_component<PassengerScript>(*made));
  }

  // Makes a new object for each call, so entering a stop twice means two objects with the same
  // tag. What the class reacts to is the tag and not the identity of the object.
  void enter(const std::string& tag) {
    ObjectRef stop = rt->create_object(tag, stops);
    stop->set_tag(tag);
    rt->trigger_contact(vehicle, stop);
  }

  // Looks the component up by its base class, so the same helper serves all ten types.
  stop_trigger& trigger() const { return vehicle->require<stop_trigger>(); }
  PassengerScript& walker_of(std::string_view name) const {
    return (trigger().*stop_trigger::walker_member(name)).get();
  }
  ObjectRef indicator(std::string_view name) const {
    return trigger().*stop_trigger::indicator_member(name);
  }
  // Tests alive() first, because a removed indicator leaves a dead reference that must not be
  // asked for its state.
  bool shown(std::string_view name) const {
    ObjectRef o = indicator(name);
    return o.alive() && o->active_self();
  }
  bool removed(std::string_view name) const { return !indicator(name).alive(); }

  // The enabled walkers, by field name.
  std::set<std::string> enabled_walkers(std::string_view type) const {
    std::set<std::string> names;
    for (const auto& field : route_of(type).fields) {
      if (is_walker(field) && walker_of(field).enabled()) names.insert(field);
    }
    return names;
  }

  ObjectRef vehicle;
  ObjectRef stops;
};

// Compares whole sets, so both a field missing from a class and one too many fail the test.
TEST_F(StopTriggerTest, EachClassDescribesExactlyTheFieldsOfItsTable) {
  for (const RouteCase& route : routes) {
    std::set<std::string> names;
    for (const auto& field : registry().find(route.type)->fields) names.insert(field.name);
    EXPECT_EQ(names, route.fields) << route.type;
  }
}

TEST_F(StopTriggerTest, CreationHoldsBackTheWalkersOfTheCreationListOnly) {
  for (const RouteCase& route : routes) {
    build(route.type);
    std::set<std::string> expected;
    for (const auto& field : route.fields) {
      bool held = std::find(route.creation_list.begin(), route.creation_list.end(), field) !=
                  route.creation_list.end();
      // The walkers expected to be enabled are those left out of the creation list, such as "drop"
      // on the first route.
      if (!held && is_walker(field)) expected.insert(field);
    }
    EXPECT_EQ(enabled_walkers(route.type), expected) << route.type;
    // Removes the vehicle before the next class is built, and the frame lets the removal take
    // effect.
    rt->destroy(vehicle);
    frames(1);
  }
}

// Driving straight to the final stop completes the route, whatever was visited before.
TEST_F(StopTriggerTest, TheFinalStopCompletesTheLevelTwoSecondsLater) {
  for (const RouteCase& route : routes) {
    // The previous route ended with time frozen at scale 0, where no wait would run out, so each
    // route needs a new run.
    relaunch();
    stop_trigger& t = build(route.type);
    enter(route.final_tag);
    for (const auto& name : route.final_indicators) EXPECT_TRUE(shown(name)) << route.type;
    play_seconds(1.9);
    EXPECT_FALSE(t.LevelComplete->active_self()) << route.type;
    play_seconds(0.2);
    EXPECT_TRUE(t.LevelComplete->active_self()) << route.type;
    EXPECT_EQ(rt->time_scale(), 0.0) << route.type;
    // The first route keeps its indicator for 3 s while the panel appears after 2 s. At 2.1 s its
    // indicator is therefore still there, and those of the other nine routes are gone.
    bool slow = std::string(route.type) == "PlayerCollision_1";
    for (const auto& name : route.final_indicators) {
      EXPECT_EQ(removed(name), !slow) << route.type << " " << name;
    }
    // Completing a route here stores no reward.
    EXPECT_FALSE(store->has_key("coins")) << route.type;
    EXPECT_TRUE(error_lines().empty()) << route.type;
  }
}

TEST_F(StopTriggerTest, AStopReleasesItsWalkersShowsItsIndicatorsAndRemovesThemAfterItsWait) {
  build("NewBehaviourScript2");
  enter("Level3.2");
  // All four walkers were held back at creation, so the two found enabled were released by this
  // stop, while f1 and m1 go on waiting.
  EXPECT_EQ(enabled_walkers("NewBehaviourScript2"), (std::set<std::string>{"m2", "f2"}));
  EXPECT_TRUE(shown("d1"));
  EXPECT_FALSE(shown("d"));
  play_seconds(1.9);
  EXPECT_TRUE(shown("d1"));
  play_seconds(0.2);
  EXPECT_TRUE(removed("d1"));
  // An ordinary stop ends with its indicators: no panel appears and time keeps running.
  EXPECT_FALSE(trigger().LevelComplete->active_self());
  EXPECT_EQ(rt->time_scale(), 1.0);
}

TEST_F(StopTriggerTest, TheFirstRouteShowsItsIndicatorBeforeReleasingAndKeepsItBehindThePanel) {
  stop_trigger& t = build("PlayerCollision_1");
  // This walker is not in the creation list and starts enabled, so it is disabled by hand to make
  // its release visible.
  walker_of("drop").set_enabled(false);
  enter("level1end");
  EXPECT_TRUE(shown("d"));
  EXPECT_TRUE(walker_of("drop").enabled());
  play_seconds(2.1);
  EXPECT_TRUE(t.LevelComplete->active_self());
  play_seconds(10);
  EXPECT_TRUE(shown("d")) << "the 3 s wait stands still at time scale 0";
  // About 2 of the 3 seconds had passed when the panel froze time, so one more second after
  // resuming finishes the wait.
  rt->set_time_scale(1);
  play_seconds(1);
  EXPECT_TRUE(removed("d"));
}

// A missing indicator ends the reaction where it is shown, which tells the order of the steps.
TEST_F(StopTriggerTest, TheFirstRouteShowsItsIndicatorFirstTheOthersReleaseFirst) {
  struct Case {
    const char* type;
    const char* tag;
    const char* unset_indicator;
    const char* walker;
    bool released;
  };
  // On the first route the error comes before the release, so "drop" stays disabled. On the other
  // two the walker is already enabled when the missing indicator is reached.
  const Case cases[] = {{"PlayerCollision_1", "level1end", "d", "drop", false},
                        {"NewBehaviourScript2", "Level3.2", "d1", "f2", true},
                        {"PlayerCollision_2", "Level2.3", "d3", "female_1drop", true}};
  for (const Case& c : cases) {
    relaunch();
    build(c.type, {c.unset_indicator});
    walker_of(c.walker).set_enabled(false);
    enter(c.tag);
    EXPECT_EQ(walker_of(c.walker).enabled(), c.released) << c.type;
    // The error ends the reaction for good and leaves no wait behind.
    EXPECT_EQ(rt->running_sequences(), 0u) << c.type;
    EXPECT_EQ(error_lines().size(), 1u) << c.type;
  }
}

TEST_F(StopTriggerTest, TheFailureZoneShowsTheFailedPanelOnlyAndStopsGoOnReacting) {
  stop_trigger& t = build("PlayerCollision_1");
  enter("fl");
  EXPECT_TRUE(t.LevelFailed->active_self());
  EXPECT_FALSE(t.LevelComplete->active_self());
  EXPECT_EQ(rt->time_scale(), 1.0);
  // The failure zone acts at once and starts no timed sequence, and time goes on, so the next stop
  // can still release "male".
  EXPECT_EQ(rt->running_sequences(), 0u);
  enter("level1start");
  EXPECT_TRUE(walker_of("male").enabled());
}

TEST_F(StopTriggerTest, TagsOfOtherRoutesAndUntaggedObjectsDoNothing) {
  // Some tags belong to other routes and some differ from a route's own in case alone: "FLevel2.3"
  // is not the "Flevel2.3" that ends PlayerCollision_7. The tag "fl" is tried on a class that has
  // no LevelFailed field.
  const std::pair<const char*, const char*> cases[] = {
      {"NewBehaviourScript1", "Level4.1"}, {"PlayerCollision_7", "FLevel2.3"},
      {"PlayerCollision_2", "level2.1"},   {"PlayerCollision_1", "Untagged"},
      {"PlayerCollision_8", "Flevel2.3"},  {"PlayerCollision_9", "stopf"},
      {"PlayerCollision_2", "fl"}};
  for (const auto& [type, tag] : cases) {
    relaunch();
    build(type);
    std::set<std::string> before = enabled_walkers(type);
    enter(tag);
    // Three seconds outlast the two second wait, so a late panel would be noticed too.
    play_seconds(3);
    EXPECT_EQ(enabled_walkers(type), before) << type << " " << tag;
    EXPECT_FALSE(trigger().LevelComplete->active_self()) << type << " " << tag;
    EXPECT_EQ(rt->time_scale(), 1.0) << type << " " << tag;
    for (const auto& field : route_of(type).fields) {
      if (is_indicator(field)) {
        EXPECT_FALSE(shown(field)) << type << " " << tag;
      }
    }
  }
}

TEST_F(StopTriggerTest, FLevel3Point3IsAnOrdinaryStopOfTheTenthRoute) {
  stop_trigger& t = build("PlayerCollision_10");
  enter("FLevel3.3");
  // All nine walkers are held back on this route, so m5 alone being enabled shows exactly what the
  // stop released.
  EXPECT_EQ(enabled_walkers("PlayerCollision_10"), (std::set<std::string>{"m5"}));
  EXPECT_TRUE(shown("d2"));
  EXPECT_TRUE(shown("d3"));
  play_seconds(5);
  EXPECT_TRUE(removed("d2"));
  EXPECT_FALSE(t.LevelComplete->active_self());
  EXPECT_EQ(rt->time_scale(), 1.0);
}

TEST_F(StopTriggerTest, PausingDelaysTheRemovalByThePausedTime) {
  build("PlyerCollision_6");
  enter("FLevel1.1");
  play_seconds(1);
  rt->set_time_scale(0);
  play_seconds(5);
  EXPECT_TRUE(shown("d"));
  rt->set_time_scale(1);
  // Game time stands at 1 + 0.9 = 1.9 s here, as the five paused seconds do not count. The next
  // 0.2 s passes the two second wait.
  play_seconds(0.9);
  EXPECT_TRUE(shown("d"));
  play_seconds(0.2);
  EXPECT_TRUE(removed("d"));
}

TEST_F(StopTriggerTest, AStopEnteredAgainAfterItsIndicatorsWentReleasesThenEndsAtTheFirstOne) {
  build("NewBehaviourScript");
  enter("Level4.3");
  // Lets the first visit finish, so its indicators no longer exist when the stop is entered again.
  play_seconds(2.1);
  // Both walkers were released by the first visit. Disabling them again shows that the second
  // visit repeats the release before it fails on the removed indicator.
  walker_of("m4").set_enabled(false);
  walker_of("f2").set_enabled(false);
  enter("Level4.3");
  EXPECT_TRUE(walker_of("f2").enabled());
  EXPECT_TRUE(walker_of("m4").enabled());
  EXPECT_EQ(rt->running_sequences(), 0u);
  EXPECT_EQ(error_lines().size(), 1u);
}

TEST_F(StopTriggerTest, AStopEnteredTwiceWithinItsWaitRemovesItsIndicatorsOnceWithoutFault) {
  build("NewBehaviourScript");
  enter("Level4.3");
  play_seconds(1);
  enter("Level4.3");
  // The visits do not share a wait. The first ends at 2 s and removes both indicators, and the
  // second ends at 3 s, finds them gone and finishes without an error.
  EXPECT_EQ(rt->running_sequences(), 2u);
  play_seconds(1.1);
  EXPECT_TRUE(removed("d2"));
  EXPECT_TRUE(removed("d3"));
  play_seconds(1.1);
  EXPECT_EQ(rt->running_sequences(), 0u);
  EXPECT_TRUE(error_lines().empty());
}

TEST_F(StopTriggerTest, TheFinalStopEnteredAgainBeforeThePanelShowsItAgainHarmlessly) {
  stop_trigger& t = build("PlayerCollision_2");
  enter("Level2.3");
  play_seconds(1);
  enter("Level2.3");
  play_seconds(1.1);
  EXPECT_TRUE(t.LevelComplete->active_self());
  EXPECT_EQ(rt->time_scale(), 0.0);
  // The panel froze time about 2 s in, with the second visit's wait still 1 s short. Resuming lets
  // it end too, and it tolerates the indicator already being removed.
  rt->set_time_scale(1);
  play_seconds(1.1);
  EXPECT_TRUE(t.LevelComplete->active_self());
  EXPECT_TRUE(error_lines().empty());
}

TEST_F(StopTriggerTest, AnUnsetWalkerInTheCreationListLeavesTheLaterOnesEnabled) {
  // The list runs f1, m1, f2, m2, so the gap at m1 stops it after f1 alone was disabled.
  build("NewBehaviourScript2", {"m1"});
  EXPECT_FALSE(walker_of("f1").enabled());
  EXPECT_TRUE(walker_of("f2").enabled());
  EXPECT_TRUE(walker_of("m2").enabled());
  EXPECT_EQ(error_lines().size(), 1u);
}

}  // namespace
}  // namespace furrow::game
