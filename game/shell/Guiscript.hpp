#pragma once

#include <string>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// The legacy ten-mission menu: a timed loading screen, a main page with a quit dialog, a mission
// page, sound buttons, store links, and pause, resume, restart and menu for use during play.
class Guiscript : public Behaviour {
  FURROW_COMPONENT(Guiscript)
 public:
  static int levelselected;  // the mission of this numbering, 1 to 10

  ObjectRef LevelComplete;
  ObjectRef PausePanel;
  ObjectRef levelselection;
  ObjectRef mainmenu;
  ObjectRef soundON;
  ObjectRef soundOFF;
  ObjectRef quitDailogs;
  bool quitShow = false;
  ObjectRef Loading;
  std::string developerPage;  // http/https address of the developer's store page
  std::string otherGamePage;  // http/https address of another game's store page

  static void describe(ClassInfo<Guiscript>& c);
  void on_start() override;
  void on_frame() override;

  void Quit();
  void quitYes();
  void quitNo();
  void play();
  void back();
  void more();
  void RateUs();
  void soundon();
  void soundof();
  void Pause();
  void Resume();
  void restart();
  void MainMenu();
  void Next() {}
  void levelone() { start_mission(1); }
  void leveltwo() { start_mission(2); }
  void levelthree() { start_mission(3); }
  void levelfour() { start_mission(4); }
  void levelfive() { start_mission(5); }
  void levelsix() { start_mission(6); }
  void levelseven() { start_mission(7); }
  void leveleight() { start_mission(8); }
  void levelnine() { start_mission(9); }
  void levelten() { start_mission(10); }

 private:
  Sequence show_menu_after_loading();
  void start_mission(int mission);
};

}  // namespace furrow::game
