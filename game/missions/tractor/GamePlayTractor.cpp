#include "game/missions/tractor/GamePlayTractor.hpp"

#include <array>

#include "engine/platform/platform.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/store/profile_store.hpp"
#include "engine/ui/input.hpp"
#include "game/channel/Constant.hpp"
#include "game/missions/tractor/Fountain_Move.hpp"
#include "game/missions/tractor/LevelCompleteTractor.hpp"
#include "game/shell/MainMenu.hpp"
#include "game/shell/profile_counters.hpp"

namespace furrow::game {

namespace {

using Member = ObjectRef GamePlayTractor::*;
using G = GamePlayTractor;

// How a mission chooses the vehicle the player starts with.
enum class Vehicle {
  plain,          // the plain tractor stays
  swap,           // an assembled vehicle at the start pose replaces the plain tractor
  swap_tolerant,  // the same, with the plain tractor possibly unset
  hide_plain,     // the mission group holds the vehicle
  harvester,      // the harvesting vehicle at the start pose, cameras left as they are
};

enum class Cubes { untouched, on, off };

struct Change {
  Member object;
  bool active;
};

struct MissionRow {
  Member group;
  Member objective;
  std::array<Change, 2> changes;  // unused places have no object
  Vehicle vehicle;
  Member vehicle_object;
  Cubes cubes;
  bool hide_cube;
};

// By mission: group shown, objective shown, other changes, vehicle, the vehicle placed at
// refPoint, target cubes drawn, `cube` hidden.
// clang-format off
constexpr std::array<MissionRow, G::last_mission> missions{{
    {&G::Lev_1,  &G::AttachCult,    {{{&G::Cultivator, true}}},  Vehicle::plain,         nullptr,           Cubes::on,        false},
    {&G::Lev_1,  &G::cultivateFarm, {{{&G::Cultivator, false}}}, Vehicle::swap_tolerant, &G::wholeTractor1, Cubes::off,       false},
    {&G::Lev_2,  &G::attachSeed,    {{{&G::seedDrill, true}}},   Vehicle::plain,         nullptr,           Cubes::on,        false},
    {&G::Lev_2,  &G::sowSeed,       {{{&G::seedDrill, false}}},  Vehicle::swap,          &G::wholeTractor2, Cubes::off,       false},
    {&G::Lev_3,  &G::attachWater,   {{{&G::waterTank, true}, {&G::harvest, false}}},
                                                                 Vehicle::plain,         nullptr,           Cubes::on,        false},
    {&G::Lev_3,  &G::spreadWater,   {{{&G::waterTank, false}}},  Vehicle::swap,          &G::wholeTractor3, Cubes::off,       true},
    {&G::Lev_4,  &G::attachSprayer, {{{&G::sprayTank, true}}},   Vehicle::plain,         nullptr,           Cubes::on,        true},
    {&G::Lev_4,  &G::sprayField,    {{{&G::sprayTank, false}}},  Vehicle::swap,          &G::wholeTractor4, Cubes::off,       true},
    {&G::Lev_5,  &G::reachFarm,     {{{&G::harvest, false}}},    Vehicle::hide_plain,    nullptr,           Cubes::on,        true},
    {&G::Lev_5,  &G::harvestCrop,   {},                          Vehicle::harvester,     &G::wholeTractor5, Cubes::off,       true},
    {&G::Lev_6,  &G::loadHarvest,   {},                          Vehicle::plain,         nullptr,           Cubes::untouched, true},
    {&G::Lev_7,  &G::sellCrop,      {},                          Vehicle::hide_plain,    nullptr,           Cubes::untouched, true},
    {&G::Lev_8,  &G::loadHarvest,   {},                          Vehicle::plain,         nullptr,           Cubes::untouched, true},
    {&G::Lev_9,  &G::sellCrop,      {},                          Vehicle::hide_plain,    nullptr,           Cubes::untouched, true},
    {&G::Lev_10, &G::sellCrop,      {{{&G::nextBtn, false}}},    Vehicle::hide_plain,    nullptr,           Cubes::untouched, true},
}};
// clang-format on

constexpr std::array<Member, 10> groups{&G::Lev_1, &G::Lev_2, &G::Lev_3, &G::Lev_4, &G::Lev_5,
                                        &G::Lev_6, &G::Lev_7, &G::Lev_8, &G::Lev_9, &G::Lev_10};

constexpr std::array<Member, 12> objectives{&G::AttachCult,    &G::cultivateFarm, &G::attachSeed,
                                            &G::sowSeed,       &G::attachWater,   &G::spreadWater,
                                            &G::attachSprayer, &G::sprayField,    &G::harvestCrop,
                                            &G::loadHarvest,   &G::sellCrop,      &G::reachFarm};

constexpr int when_water_flows = -1;  // the mark row keyed on Fountain_Move::q4bol
constexpr int first_mission_without_c = 9;

// One progress mark row: at marker count `n`, `show` goes on and `hide` off.
struct MarkRow {
  int n;
  Member show;
  std::array<Member, 5> hide;  // unused places are null
};

constexpr std::array<MarkRow, 9> marks{{
    {7, &G::h1, {}},
    {when_water_flows, nullptr, {&G::q1, &G::q2, &G::q3, &G::h1, &G::h2}},
    {15, &G::q1, {&G::h1}},
    {22, &G::h2, {}},
    {30, &G::q2, {&G::q1, &G::h2}},
    {37, &G::h3, {}},
    {45, &G::q3, {&G::h3}},
    {52, &G::h4, {}},
    {55, &G::q4, {&G::q2, &G::q3, &G::h4}},
}};

// Every way out of a mission runs the clock again and clears its progress marks.
void leave_mission() {
  LevelCompleteTractor::n = 0;
  runtime().set_time_scale(1);
}

}  // namespace

void GamePlayTractor::describe(ClassInfo<GamePlayTractor>& c) {
  c.field("envir", &G::envir)
      .field("Lev_1", &G::Lev_1)
      .field("Lev_2", &G::Lev_2)
      .field("Lev_3", &G::Lev_3)
      .field("Lev_4", &G::Lev_4)
      .field("Lev_5", &G::Lev_5)
      .field("Lev_6", &G::Lev_6)
      .field("Lev_7", &G::Lev_7)
      .field("Lev_8", &G::Lev_8)
      .field("Lev_9", &G::Lev_9)
      .field("Lev_10", &G::Lev_10)
      .field("AttachCult", &G::AttachCult)
      .field("cultivateFarm", &G::cultivateFarm)
      .field("attachSeed", &G::attachSeed)
      .field("sowSeed", &G::sowSeed)
      .field("attachWater", &G::attachWater)
      .field("spreadWater", &G::spreadWater)
      .field("attachSprayer", &G::attachSprayer)
      .field("sprayField", &G::sprayField)
      .field("reachFarm", &G::reachFarm)
      .field("harvestCrop", &G::harvestCrop)
      .field("loadHarvest", &G::loadHarvest)
      .field("sellCrop", &G::sellCrop)
      .field("tractor", &G::tractor)
      .field("back_camera", &G::back_camera)
      .field("wholeTractor1", &G::wholeTractor1)
      .field("wholeTractor2", &G::wholeTractor2)
      .field("wholeTractor3", &G::wholeTractor3)
      .field("wholeTractor4", &G::wholeTractor4)
      .field("wholeTractor5", &G::wholeTractor5)
      .field("vehicleMainCamera", &G::vehicleMainCamera)
      .field("refPoint", &G::refPoint)
      .field("Cultivator", &G::Cultivator)
      .field("seedDrill", &G::seedDrill)
      .field("waterTank", &G::waterTank)
      .field("sprayTank", &G::sprayTank)
      .field("GreenCube1", &G::GreenCube1)
      .field("GreenCube2", &G::GreenCube2)
      .field("harvest", &G::harvest)
      .field("cube", &G::cube)
      .field("C1", &G::C1)
      .field("C2", &G::C2)
      .field("h1", &G::h1)
      .field("h2", &G::h2)
      .field("h3", &G::h3)
      .field("h4", &G::h4)
      .field("q1", &G::q1)
      .field("q2", &G::q2)
      .field("q3", &G::q3)
      .field("q4", &G::q4)
      .field("Pause", &G::Pause)
      .field("sound", &G::sound)
      .field("comp", &G::comp)
      .field("f", &G::f)
      .field("m", &G::m)
      .field("nextBtn", &G::nextBtn)
      .field("storeUrl", &G::storeUrl);
  c.operation("PausePanel", &G::PausePanel)
      .operation("Resume", &G::Resume)
      .operation("restart", &G::restart)
      .operation("restartJILI", &G::restartJILI)
      .operation("Main_Menu", &G::Main_Menu)
      .operation("Next", &G::Next)
      .operation("NextJILI", &G::NextJILI)
      .operation("rateus", &G::rateus);
}

void GamePlayTractor::on_start() {
  runtime().set_time_scale(1);
  envir->set_active(true);
  const int mission = MainMenu::levelNo;
  if (mission < 1 || mission > last_mission) return;
  set_up(mission);
  start_sequence(wait());
}

void GamePlayTractor::set_up(int mission) {
  const MissionRow& row = missions[mission - 1];
  for (Member group : groups) {
    if (group != row.group) (this->*group)->set_active(false);
  }
  (this->*row.group)->set_active(true);
  (this->*row.objective)->set_active(true);
  for (const Change& change : row.changes) {
    if (change.object) (this->*change.object)->set_active(change.active);
  }
  switch (row.vehicle) {
    case Vehicle::plain:
      break;
    case Vehicle::swap:
      tractor->set_active(false);
      swap_to(this->*row.vehicle_object);
      break;
    case Vehicle::swap_tolerant:
      if (tractor) tractor->set_active(false);
      swap_to(this->*row.vehicle_object);
      break;
    case Vehicle::hide_plain:
      hide_plain_tractor();
      break;
    case Vehicle::harvester:
      hide_plain_tractor();
      place_at_start(this->*row.vehicle_object);
      break;
  }
  if (row.cubes != Cubes::untouched) show_cubes(row.cubes == Cubes::on);
  if (row.hide_cube) cube->set_active(false);
}

// The plain tractor is already off; the kit's camera follows the assembled vehicle.
void GamePlayTractor::swap_to(ObjectRef vehicle) {
  back_camera->set_active(false);
  vehicleMainCamera->set_active(true);
  place_at_start(vehicle);
}

void GamePlayTractor::place_at_start(ObjectRef vehicle) {
  vehicle->set_position(refPoint->position());
  vehicle->set_rotation(refPoint->rotation());
  vehicle->set_active(true);
}

void GamePlayTractor::hide_plain_tractor() {
  tractor->set_active(false);
  back_camera->set_active(false);
}

// The cube objects stay active as arrival targets; only their look changes.
void GamePlayTractor::show_cubes(bool shown) {
  GreenCube1->require<MeshRenderer>().set_enabled(shown);
  GreenCube2->require<MeshRenderer>().set_enabled(shown);
}

Sequence GamePlayTractor::wait() {
  co_await seconds(objective_seconds);
  for (Member message : objectives) (this->*message)->set_active(false);
}

void GamePlayTractor::on_frame() {
  if (runtime().system<Input>().key_down_this_frame("Escape")) {
    Pause->set_active(true);
    runtime().set_time_scale(0);
  }
  if (MainMenu::levelNo >= first_mission_without_c) {
    C1->set_active(false);
    C2->set_active(false);
  }
  show_progress_marks();
}

// Exact counts, tested every frame: a count that jumps past a mark skips that mark.
void GamePlayTractor::show_progress_marks() {
  const int n = LevelCompleteTractor::n;
  for (const MarkRow& row : marks) {
    const bool holds = row.n == when_water_flows ? Fountain_Move::q4bol : n == row.n;
    if (!holds) continue;
    if (row.show) (this->*row.show)->set_active(true);
    for (Member hidden : row.hide) {
      if (hidden) (this->*hidden)->set_active(false);
    }
  }
}

void GamePlayTractor::PausePanel() {
  comp->set_active(false);
  f->set_active(false);
  m->set_active(false);
  runtime().set_time_scale(0);
  Pause->set_active(true);
  if (sound) sound->set_active(false);
}

void GamePlayTractor::Resume() {
  comp->set_active(true);
  f->set_active(true);
  runtime().set_time_scale(1);
  Pause->set_active(false);
  if (sound) sound->set_active(true);
}

void GamePlayTractor::restart() {
  leave_mission();
  Pause->set_active(false);
  runtime().load_scene(runtime().scene_position());
}

// On Android the reward arrives when the host reports the video, possibly after this scene is
// gone: the coins are paid even then, but a gone mission is not restarted or advanced.
void GamePlayTractor::restartJILI() {
  Constant::instance->openVideo([self = Ref<GamePlayTractor>(*this)] {
    add_coins(runtime().store(), restart_video_coins);
    if (GamePlayTractor* controller = self.try_get()) controller->restart();
  });
}

void GamePlayTractor::Main_Menu() {
  leave_mission();
  runtime().load_scene(0);
}

// A mission number at or past the last one goes back to the menu, so "levels" never records a
// mission that does not exist.
void GamePlayTractor::Next() {
  leave_mission();
  if (MainMenu::levelNo >= last_mission) {
    runtime().load_scene(0);
    return;
  }
  MainMenu::levelNo += 1;
  raise_levels(runtime().store(), MainMenu::levelNo);
  runtime().load_scene(1);
}

void GamePlayTractor::NextJILI() {
  Constant::instance->openVideo([self = Ref<GamePlayTractor>(*this)] {
    add_coins(runtime().store(), next_video_coins);
    if (GamePlayTractor* controller = self.try_get()) controller->Next();
  });
}

void GamePlayTractor::rateus() {
  runtime().system<Platform>().open_url(storeUrl);
}

}  // namespace furrow::game
