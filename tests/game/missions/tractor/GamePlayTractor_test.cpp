/*
 * Runs the tractor controller inside a test runtime and checks what it shows, hides, stores and
 * loads. build() assembles a scene around an inactive controller; open() chooses the mission
 * through the static MainMenu::levelNo, activates the controller and runs one frame. Tests then
 * step frames or call the button methods and read back visibility, time scale, scene position and
 * stored numbers. LevelCompleteTractor::n and Fountain_Move::q4bol are statics shared with the
 * code under test, and the tests write them after open(), once the controller has started.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/registry.hpp"
#include "engine/platform/host_activity.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/input.hpp"
#include "game/channel/Constant.hpp"
#include "game/game_fixture.hpp"
#include "game/missions/tractor/Fountain_Move.hpp"
#include "game/missions/tractor/GamePlayTractor.hpp"
#include "game/missions/tractor/LevelCompleteTractor.hpp"
#include "game/shell/MainMenu.hpp"

namespace furrow::game {
namespace {

// build() hides all of these, so one that is shown after the first frame was switched on by the
// controller. Missions can share a name: 11 and 13 both expect loadHarvest, and 12, 14 and 15
// expect sellCrop.
const std::vector<std::string> objective_names = {
    "AttachCult",    "cultivateFarm", "attachSeed", "sowSeed",     "attachWater", "spreadWater",
    "attachSprayer", "sprayField",    "reachFarm",  "harvestCrop", "loadHarvest", "sellCrop"};
// Loose implements and other objects some missions switch.
const std::vector<std::pair<std::string, bool>> saved_others = {
    {"Cultivator", false}, {"seedDrill", false}, {"waterTank", false},
    {"sprayTank", false},  {"harvest", true},    {"nextBtn", true}};
// The order matters: character i of a marks_of() pattern stands for entry i here.
const std::vector<std::string> mark_names = {"h1", "h2", "h3", "h4", "q1", "q2", "q3", "q4"};

// The pose given to refPoint. It differs from the origin and from a zero turn, so a vehicle moved
// there can be told from one left where it was created.
const glm::vec3 start_position{12, 0, -4};
const glm::vec3 start_turn{0, 90, 0};

// Every object field is bound to a fresh object named after the field.
class NamedObjects : public RefReader {
 public:
  explicit NamedObjects(Runtime& rt) : rt_(rt) {}
  // Creates an object on each call instead of looking one up, so two fields never share an object.
  ObjectRef object(const std::string& id) const override { return rt_.create_object(id); }

 private:
  Runtime& rt_;
};

// The controller in a scene laid out as the gameplay scene saves it: every mission group
// shown, messages, marks, pause panel and assembled vehicles hidden, the plain tractor driving.
class GamePlayTractorTest : public TestAssetsFixture {
 protected:
  // A new process whose scene `scene` holds a controller not yet running.
  GamePlayTractor& build(const std::string& scene = "CoreB") {
    // Comes first so that a test which builds several times starts each case without objects or
    // state from the one before.
    relaunch();
    load_now(scene);
    ObjectRef holder = rt->create_object("Controller");
    // Held inactive so that the controller does not start before its fields are bound; open() or
    // the test activates it later.
    holder->set_active(false);
    auto& controller = rt->add_component<GamePlayTractor>(*holder);
    const NamedObjects objects(*rt);
    for (const FieldInfo& field : registry().find("GamePlayTractor")->fields) {
      // The field's own name is passed as its saved value, so the field Pause gets an object
      // called "Pause" and shown("Pause") finds it. storeUrl is left out because it takes text and
      // not an object.
      if (field.name != "storeUrl") field.read(controller, Json(field.name), objects);
    }
    controller.storeUrl = "https://example.com/furrow";
    // Relies on the objects made by the loop above. What is not switched from here on, such as the
    // Lev_ groups, tractor and back_camera, stays shown as created.
    for (const auto& name : objective_names) set(name, false);
    for (const auto& name : mark_names) set(name, false);
    for (const auto& [name, active] : saved_others) set(name, active);
    for (int i = 1; i <= 5; ++i) set("wholeTractor" + std::to_string(i), false);
    set("vehicleMainCamera", false);
    set("Pause", false);
    set("envir", false);
    object("refPoint")->set_position(start_position);
    object("refPoint")->set_rotation(euler_degrees(start_turn));
    // The two cubes start in opposite states, first drawn and second not, so an untouched pair
    // differs from a pair switched on and from a pair switched off.
    rt->add_component<MeshRenderer>(*object("GreenCube1"));
    rt->add_component<MeshRenderer>(*object("GreenCube2")).set_enabled(false);
    return controller;
  }

  // The controller of mission `mission`, after its first frame.
  Ref<GamePlayTractor> open(int mission, const std::string& scene = "CoreB") {
    GamePlayTractor& controller = build(scene);
    // Has to be set before the activation below, because the controller picks its mission set-up
    // from it when it starts.
    MainMenu::levelNo = mission;
    controller.owner().set_active(true);
    frames(1);
    // Handed out as a Ref so that a test can ask alive() after a scene load has destroyed the
    // controller.
    return Ref<GamePlayTractor>(controller);
  }

  void set(const std::string& name, bool active) { object(name)->set_active(active); }
  // Reads the object's own active flag, whereas drawn() reads the renderer's. The green cubes need
  // both, since they vanish through the renderer while their objects stay active.
  bool shown(const std::string& name) { return object(name)->active_self(); }
  bool drawn(const std::string& name) { return object(name)->require<MeshRenderer>().enabled(); }

  // The holder is kept alive across scene loads, so a reward can still arrive after the mission
  // scene is gone. It stays inactive until isTest is set, so the component starts with the right
  // mode.
  Constant& bridge(bool test_mode) {
    ObjectRef holder = rt->create_object("Bridge");
    holder->keep_alive();
    holder->set_active(false);
    Constant& constant = rt->add_component<Constant>(*holder);
    constant.isTest = test_mode;
    holder->set_active(true);
    return constant;
  }

  // A bridge on Android whose host never reports the video watched.
  Constant& unwatched_video_bridge() {
    // With isTest false the reward depends on the host, and this one stays silent. A test can then
    // deliver the reward itself through run_reward_event().
    auto host = std::make_shared<DevelopmentHost>();
    host->set_video(DevelopmentHost::Video::skip);
    rt->system<Platform>().set_android(true);
    rt->system<Platform>().set_host(host);
    return bridge(false);
  }
};

// Expected renderer states: saved means the first drawn and the second not, as build() leaves
// them; on means both drawn; off means neither.
enum class Cubes { saved, on, off };

// One row per mission from 1 to 15. Up to mission 10 two missions share a group, (mission + 1) / 2
// in whole numbers, so 6 gives Lev_3; from 11 on the group is mission - 5, so 15 gives Lev_10.
// Mission 4 for example shows Lev_2 and sowSeed and puts wholeTractor2 at (12, 0, -4) with a turn
// of 90 degrees.
TEST_F(GamePlayTractorTest, EachMissionSetsUpItsOwnPartOfTheScene) {
  struct Case {
    int mission;
    int group;
    std::string objective;
    // The entries of saved_others whose state the mission decides. Those not listed must keep
    // their saved state.
    std::vector<std::pair<std::string, bool>> changes;
    bool tractor, back_camera, main_camera;
    int placed;  // the assembled vehicle moved to the start pose, 0 for none
    Cubes cubes;
    bool cube_hidden;
  };
  const Case cases[] = {
      {1, 1, "AttachCult", {{"Cultivator", true}}, true, true, false, 0, Cubes::on, false},
      {2, 1, "cultivateFarm", {{"Cultivator", false}}, false, false, true, 1, Cubes::off, false},
      {3, 2, "attachSeed", {{"seedDrill", true}}, true, true, false, 0, Cubes::on, false},
      {4, 2, "sowSeed", {{"seedDrill", false}}, false, false, true, 2, Cubes::off, false},
      {5,
       3,
       "attachWater",
       {{"waterTank", true}, {"harvest", false}},
       true,
       true,
       false,
       0,
       Cubes::on,
       false},
      {6, 3, "spreadWater", {{"waterTank", false}}, false, false, true, 3, Cubes::off, true},
      {7, 4, "attachSprayer", {{"sprayTank", true}}, true, true, false, 0, Cubes::on, true},
      {8, 4, "sprayField", {{"sprayTank", false}}, false, false, true, 4, Cubes::off, true},
      {9, 5, "reachFarm", {{"harvest", false}}, false, false, false, 0, Cubes::on, true},
      {10, 5, "harvestCrop", {}, false, false, false, 5, Cubes::off, true},
      {11, 6, "loadHarvest", {}, true, true, false, 0, Cubes::saved, true},
      {12, 7, "sellCrop", {}, false, false, false, 0, Cubes::saved, true},
      {13, 8, "loadHarvest", {}, true, true, false, 0, Cubes::saved, true},
      {14, 9, "sellCrop", {}, false, false, false, 0, Cubes::saved, true},
      {15, 10, "sellCrop", {{"nextBtn", false}}, false, false, false, 0, Cubes::saved, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mission " + std::to_string(c.mission));
    GamePlayTractor& controller = build();
    // Each listed object is first put in the opposite state, so the check passes only if the
    // controller really switches it. For mission 1 the Cultivator is hidden here and must be shown
    // afterwards.
    for (const auto& [name, active] : c.changes) set(name, !active);
    // A stopped clock beforehand makes the time scale of 1 below proof that the set-up starts it.
    rt->set_time_scale(0);
    MainMenu::levelNo = c.mission;
    controller.owner().set_active(true);
    frames(1);

    EXPECT_EQ(rt->time_scale(), 1);
    EXPECT_TRUE(shown("envir"));
    for (int g = 1; g <= 10; ++g) EXPECT_EQ(shown("Lev_" + std::to_string(g)), g == c.group) << g;
    for (const auto& name : objective_names) EXPECT_EQ(shown(name), name == c.objective) << name;
    for (const auto& [name, saved] : saved_others) {
      // Starts from the saved state and is overridden when the row lists the object: in mission 5
      // harvest goes from true to false, while nextBtn stays true.
      bool expected = saved;
      for (const auto& [changed, active] : c.changes) {
        if (changed == name) expected = active;
      }
      EXPECT_EQ(shown(name), expected) << name;
    }
    EXPECT_EQ(shown("tractor"), c.tractor);
    EXPECT_EQ(shown("back_camera"), c.back_camera);
    EXPECT_EQ(shown("vehicleMainCamera"), c.main_camera);
    for (int w = 1; w <= 5; ++w) {
      const ObjectRef vehicle = object("wholeTractor" + std::to_string(w));
      EXPECT_EQ(vehicle->active_self(), w == c.placed) << w;
      // Vehicles that are not placed must remain at the origin as well as hidden, so a set-up that
      // moves the wrong one is noticed.
      const glm::vec3 expected = w == c.placed ? start_position : glm::vec3(0);
      EXPECT_NEAR(glm::distance(vehicle->position(), expected), 0, 1e-4) << w;
      const float turn = to_euler_degrees(vehicle->rotation()).y;
      EXPECT_NEAR(turn, w == c.placed ? start_turn.y : 0, 1e-3) << w;
    }
    const bool on = c.cubes == Cubes::on;
    // The first cube is drawn for saved and on, the second for on alone, which gives each of the
    // three Cubes values its own pair of results.
    EXPECT_EQ(drawn("GreenCube1"), c.cubes == Cubes::saved || on);
    EXPECT_EQ(drawn("GreenCube2"), on);
    EXPECT_TRUE(shown("GreenCube1") && shown("GreenCube2"));
    EXPECT_EQ(shown("cube"), !c.cube_hidden);
    EXPECT_TRUE(error_lines().empty());
  }
}

// Covers both sides of the valid range 1 to 15. The common part still runs and shows envir, but no
// group is hidden, no objective appears and no timed sequence is left running.
TEST_F(GamePlayTractorTest, ANumberThatIsNoMissionLeavesTheGroupsAsSaved) {
  for (int mission : {0, 16, -3}) {
    SCOPED_TRACE(mission);
    open(mission);
    EXPECT_TRUE(shown("envir"));
    for (int g = 1; g <= 10; ++g) EXPECT_TRUE(shown("Lev_" + std::to_string(g)));
    for (const auto& name : objective_names) EXPECT_FALSE(shown(name));
    EXPECT_TRUE(shown("tractor"));
    EXPECT_EQ(rt->running_sequences(), 0u);
    EXPECT_TRUE(error_lines().empty());
  }
}

TEST_F(GamePlayTractorTest, MissionTwoToleratesAnUnsetPlainTractorAndMissionFourDoesNot) {
  GamePlayTractor& second = build();
  // Emptied after build() has bound it and before activation, so the controller meets the unset
  // reference during its set-up.
  second.tractor = {};
  MainMenu::levelNo = 2;
  second.owner().set_active(true);
  frames(1);
  EXPECT_TRUE(shown("wholeTractor1"));
  EXPECT_TRUE(error_lines().empty());

  GamePlayTractor& fourth = build();
  // Mission four uses the tractor before it shows wholeTractor2, so the unset reference stops the
  // set-up with one logged error and the assembled vehicle stays hidden.
  fourth.tractor = {};
  MainMenu::levelNo = 4;
  fourth.owner().set_active(true);
  frames(1);
  EXPECT_FALSE(shown("wholeTractor2")) << "the set-up ends at the missing tractor";
  EXPECT_EQ(error_lines().size(), 1u);
}

TEST_F(GamePlayTractorTest, TheObjectiveHidesAfterFiveSecondsOfRunningTime) {
  open(7);
  frames(60);
  // The 600 frames that follow would be ten seconds at full speed, twice the waiting time, yet
  // they must not count.
  rt->set_time_scale(0);
  frames(600);
  EXPECT_TRUE(shown("attachSprayer")) << "the wait stands still while paused";
  rt->set_time_scale(1);
  // One frame in open(), 60 before the pause and 230 here make 291 frames, or 4.85 s at 60 frames
  // a second.
  frames(230);  // 4.85 s of running time in all
  EXPECT_TRUE(shown("attachSprayer"));
  set("sellCrop", true);
  // Twelve more frames make 303, or 5.05 s, just past the limit. sellCrop was shown by the test
  // and not by mission 7, so its hiding proves that the wait clears the whole list of objectives.
  frames(12);
  for (const auto& name : objective_names) EXPECT_FALSE(shown(name)) << name;
}

TEST_F(GamePlayTractorTest, BackKeyOpensThePauseWithoutHidingTheHud) {
  open(3);
  rt->system<Input>().press_key("Escape");
  frames(1);
  EXPECT_TRUE(shown("Pause"));
  EXPECT_EQ(rt->time_scale(), 0);
  // These three are what PausePanel() hides, so the back key takes a different path from the pause
  // button.
  EXPECT_TRUE(shown("comp") && shown("f") && shown("m"));
  // The key is let go first so that the next press counts as a new one and not as the same key
  // still held.
  rt->system<Input>().release_key("Escape");
  rt->system<Input>().press_key("Escape");
  frames(3);
  EXPECT_TRUE(shown("Pause")) << "a second press keeps the panel open";
  EXPECT_EQ(rt->time_scale(), 0);
}

TEST_F(GamePlayTractorTest, PauseHidesTheHudAndResumeLeavesTheMapHidden) {
  for (bool with_sound : {true, false}) {
    SCOPED_TRACE(with_sound ? "with sound" : "without sound");
    Ref<GamePlayTractor> controller = open(3);
    // Only the field is emptied. The object named "sound" still exists, so it can be checked and
    // must stay shown through the pause.
    if (!with_sound) controller->sound = {};
    controller->PausePanel();
    EXPECT_FALSE(shown("comp") || shown("f") || shown("m"));
    EXPECT_TRUE(shown("Pause"));
    EXPECT_EQ(rt->time_scale(), 0);
    EXPECT_EQ(shown("sound"), !with_sound) << "an unset sound is skipped";
    controller->Resume();
    EXPECT_TRUE(shown("comp") && shown("f"));
    // Resume() brings back comp and f but not m, so the state after a pause differs from the state
    // before it.
    EXPECT_FALSE(shown("m"));
    EXPECT_FALSE(shown("Pause"));
    EXPECT_EQ(rt->time_scale(), 1);
    EXPECT_TRUE(shown("sound"));
    EXPECT_TRUE(error_lines().empty());
  }
}

TEST_F(GamePlayTractorTest, CrossingObjectsGoFromMissionNineOn) {
  for (int mission : {8, 9, 15}) {
    SCOPED_TRACE(mission);
    open(mission);
    set("C1", true);
    // C1 was shown again after the set-up had run, and one frame is enough to hide it. The hiding
    // therefore recurs while the mission runs and is not a single step at the start.
    frames(1);
    EXPECT_EQ(shown("C1"), mission < 9);
    EXPECT_EQ(shown("C2"), mission < 9);
  }
}

// Marks in the order h1 h2 h3 h4 q1 q2 q3 q4.
std::vector<bool> marks_of(const std::string& pattern) {
  // Characters other than '1' mean hidden. The pattern needs eight characters, because the caller
  // indexes the result by the positions of mark_names.
  std::vector<bool> marks;
  for (char c : pattern) marks.push_back(c == '1');
  return marks;
}

// Marks change at exact counts. At 7, 22, 37 and 52 the next h mark appears; at 15, 30, 45 and 55
// a q mark appears and earlier marks go. At 30, for instance, h2 and q1 are hidden and q2 is
// shown, while 8 and 54 change nothing.
TEST_F(GamePlayTractorTest, ProgressMarksFollowTheMarkerCount) {
  struct Case {
    int n;
    // Flowing water hides h1, h2, q1, q2 and q3 but keeps h3 and h4. The order within the frame
    // shows in the results: at 7 h1 still ends up hidden, while at 15 q1 ends up shown.
    bool water_flows;
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      {7, false, "00000000", "10000000"},  {15, false, "10000000", "00001000"},
      {22, false, "00001000", "01001000"}, {30, false, "01001000", "00000100"},
      {37, false, "00000100", "00100100"}, {45, false, "00100100", "00000110"},
      {52, false, "00000110", "00010110"}, {55, false, "00010110", "00000001"},
      {8, false, "00000000", "00000000"},  {54, false, "00000110", "00000110"},
      {0, true, "11111110", "00110000"},   {7, true, "00000000", "00000000"},
      {15, true, "11111110", "00111000"},  {55, true, "00000000", "00000001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("n " + std::to_string(c.n) + (c.water_flows ? " with water" : ""));
    open(5);
    const std::vector<bool> before = marks_of(c.before);
    for (std::size_t i = 0; i < mark_names.size(); ++i) set(mark_names[i], before[i]);
    // The count and the water flag are written after open(), and the single frame below lets the
    // controller compare them once.
    LevelCompleteTractor::n = c.n;
    Fountain_Move::q4bol = c.water_flows;
    frames(1);
    const std::vector<bool> after = marks_of(c.after);
    for (std::size_t i = 0; i < mark_names.size(); ++i)
      EXPECT_EQ(shown(mark_names[i]), after[i]) << mark_names[i];
  }
}

// The count goes from 6 to 8 with no frame at 7, and h1 stays hidden: a mark is tied to its exact
// count, not to having reached it. Whatever raises n has to let a frame see each value.
TEST_F(GamePlayTractorTest, ACountThatJumpsPastAMarkSkipsIt) {
  open(2);
  for (int n : {5, 6, 8, 9}) {
    LevelCompleteTractor::n = n;
    frames(1);
  }
  EXPECT_FALSE(shown("h1"));
}

TEST_F(GamePlayTractorTest, EveryWayOutRunsTheClockAndClearsTheMarkers) {
  struct Case {
    void (GamePlayTractor::*button)();
    const char* name;
    int mission;
    // Next() raises the stored number to the new mission but never lowers it: leaving mission 3, a
    // stored 2 becomes 4 and a stored 9 stays 9.
    int levels_before;
    std::string scene;  // the scene it was played in
    // restart() loads the scene the mission was played in, here position 8, which neither other
    // button leads to. Next() goes to position 1 up to mission 15, and to 0 when there is no
    // further mission.
    int position_after;
    // Next() adds one up to 15. From 15 or 16 the number stays as it was.
    int mission_after;
    int levels_after;
  };
  // CoreA stands at position 0, CoreB at 1, CoreTemplates at 8.
  const Case cases[] = {
      {&GamePlayTractor::restart, "restart", 4, 4, "CoreTemplates", 8, 4, 4},
      {&GamePlayTractor::Main_Menu, "Main_Menu", 4, 4, "CoreB", 0, 4, 4},
      {&GamePlayTractor::Next, "Next", 3, 9, "CoreA", 1, 4, 9},
      {&GamePlayTractor::Next, "Next", 3, 2, "CoreA", 1, 4, 4},
      {&GamePlayTractor::Next, "Next", 14, 14, "CoreA", 1, 15, 15},
      {&GamePlayTractor::Next, "Next", 15, 15, "CoreB", 0, 15, 15},
      {&GamePlayTractor::Next, "Next", 16, 15, "CoreB", 0, 16, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in mission " + std::to_string(c.mission));
    Ref<GamePlayTractor> controller = open(c.mission, c.scene);
    store->write_int("levels", c.levels_before);
    // Stops the clock and shows the panel, and n gets a nonzero value below, so the resets checked
    // afterwards are real changes.
    controller->PausePanel();
    LevelCompleteTractor::n = 30;
    ((*controller).*c.button)();
    // Checked before the next frame: the button call itself resets the count and the clock, while
    // the scene change takes effect in the frame that follows.
    EXPECT_EQ(LevelCompleteTractor::n, 0);
    EXPECT_EQ(rt->time_scale(), 1);
    // Has to be read before the frame below, which replaces the scene and its panel.
    if (c.button == &GamePlayTractor::restart) {
      EXPECT_FALSE(shown("Pause"));
    }
    frames(1);
    EXPECT_FALSE(controller.alive()) << "a scene was loaded";
    EXPECT_EQ(rt->scene_position(), c.position_after);
    EXPECT_EQ(MainMenu::levelNo, c.mission_after);
    EXPECT_EQ(store->read_int("levels"), c.levels_after);
    EXPECT_EQ(rt->time_scale(), 1);
  }
}

TEST_F(GamePlayTractorTest, WatchedVideosPayBeforeRestartingOrMovingOn) {
  struct Case {
    void (GamePlayTractor::*button)();
    const char* name;
    // Coins start at 40, so restartJILI pays 500 and NextJILI pays 1000.
    int coins_after;
    int position_after;
    int mission_after;
  };
  const Case cases[] = {
      {&GamePlayTractor::restartJILI, "restartJILI", 540, 8, 6},
      {&GamePlayTractor::NextJILI, "NextJILI", 1040, 1, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<GamePlayTractor> controller = open(6, "CoreTemplates");
    // Made after open(), because open() relaunches the runtime. With isTest on, the reward arrives
    // within the button call, so the coins are read without running a frame.
    bridge(true);
    store->write_int("coins", 40);
    LevelCompleteTractor::n = 12;
    rt->set_time_scale(0);
    ((*controller).*c.button)();
    EXPECT_EQ(store->read_int("coins"), c.coins_after);
    EXPECT_EQ(LevelCompleteTractor::n, 0);
    EXPECT_EQ(rt->time_scale(), 1);
    frames(1);
    EXPECT_EQ(rt->scene_position(), c.position_after);
    EXPECT_EQ(MainMenu::levelNo, c.mission_after);
  }
}

TEST_F(GamePlayTractorTest, AnUnwatchedVideoChangesNothingAndALateOneOnlyPays) {
  for (auto button : {&GamePlayTractor::restartJILI, &GamePlayTractor::NextJILI}) {
    Ref<GamePlayTractor> controller = open(6, "CoreTemplates");
    Constant& constant = unwatched_video_bridge();
    // Refers to the component on the kept-alive holder, so it stays usable after Main_Menu() has
    // replaced the scene.
    const Ref<Constant> kept(constant);
    store->write_int("coins", 40);
    controller->PausePanel();
    LevelCompleteTractor::n = 12;
    ((*controller).*button)();
    frames(1);
    EXPECT_TRUE(controller.alive());
    EXPECT_TRUE(shown("Pause"));
    EXPECT_EQ(rt->time_scale(), 0);
    EXPECT_EQ(LevelCompleteTractor::n, 12);
    EXPECT_EQ(store->read_int("coins"), 40);

    // Leaves the mission while the video is still pending, so the reward later finds its
    // controller gone.
    controller->Main_Menu();
    frames(1);
    ASSERT_FALSE(controller.alive());
    kept->run_reward_event();  // the host reports the video after all
    frames(1);
    // The two buttons pay different amounts, so only a rise is checked. The restart or move to the
    // next mission must not follow, which the position and mission number below confirm.
    EXPECT_GT(store->read_int("coins"), 40);
    EXPECT_EQ(rt->scene_position(), 0) << "the menu stays";
    EXPECT_EQ(MainMenu::levelNo, 6);
    EXPECT_TRUE(error_lines().empty());
  }
}

// 2147483000 + 1000 would be 353 above the largest 32-bit signed number, so the sum has to be
// capped and must not wrap to a negative balance.
TEST_F(GamePlayTractorTest, VideoCoinsStopAtTheLargestStoredNumber) {
  Ref<GamePlayTractor> controller = open(6, "CoreTemplates");
  bridge(true);
  store->write_int("coins", 2147483000);
  controller->NextJILI();
  EXPECT_EQ(store->read_int("coins"), 2147483647);
}

TEST_F(GamePlayTractorTest, RateUsOpensTheStorePage) {
  Ref<GamePlayTractor> controller = open(1);
  controller->rateus();
  // rateus() must pass on storeUrl unchanged in a single request. build() gives that field its
  // text by hand.
  const auto& requests = rt->system<Platform>().url_requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].url, "https://example.com/furrow");
  EXPECT_EQ(requests[0].outcome, UrlOutcome::recorded);
}

}  // namespace
}  // namespace furrow::game
