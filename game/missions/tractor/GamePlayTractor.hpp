#pragma once

#include <string>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// The tractor gameplay scene's controller: turns the scene into the selected one of the fifteen
// missions, shows its objective for five seconds, handles the back key and the progress marks,
// and serves the pause, restart, next, menu and rate-us buttons.
class GamePlayTractor : public Behaviour {
  FURROW_COMPONENT(GamePlayTractor)
 public:
  static constexpr int last_mission = 15;
  static constexpr double objective_seconds = 5;
  static constexpr int restart_video_coins = 500;
  static constexpr int next_video_coins = 1000;

  ObjectRef envir;
  ObjectRef Lev_1, Lev_2, Lev_3, Lev_4, Lev_5, Lev_6, Lev_7, Lev_8, Lev_9, Lev_10;
  // Objective messages
  ObjectRef AttachCult, cultivateFarm, attachSeed, sowSeed, attachWater, spreadWater, attachSprayer,
      sprayField, reachFarm, harvestCrop, loadHarvest, sellCrop;
  ObjectRef tractor, back_camera;  // the plain tractor and its own camera
  ObjectRef wholeTractor1, wholeTractor2, wholeTractor3, wholeTractor4, wholeTractor5;
  ObjectRef vehicleMainCamera;
  ObjectRef refPoint;  // start pose of an assembled vehicle
  ObjectRef Cultivator, seedDrill, waterTank, sprayTank;
  ObjectRef GreenCube1, GreenCube2;
  ObjectRef harvest, cube, C1, C2;
  ObjectRef h1, h2, h3, h4, q1, q2, q3, q4;  // progress marks
  ObjectRef Pause;
  ObjectRef sound;  // hidden during pause; may be unset
  ObjectRef comp, f, m;
  ObjectRef nextBtn;
  std::string storeUrl;  // the game's store page (https)

  static void describe(ClassInfo<GamePlayTractor>& c);
  void on_start() override;
  void on_frame() override;

  void PausePanel();
  void Resume();
  void restart();
  void restartJILI();
  void Main_Menu();
  void Next();
  void NextJILI();
  void rateus();

 private:
  void set_up(int mission);
  Sequence wait();
  void show_progress_marks();
  void swap_to(ObjectRef vehicle);
  void place_at_start(ObjectRef vehicle);
  void hide_plain_tractor();
  void show_cubes(bool shown);
};

}  // namespace furrow::game
