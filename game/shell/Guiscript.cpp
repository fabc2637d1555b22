/*
 * Runs a menu by switching page objects on and off, with a timed loading page first. The main page
 * leads to the mission page or the quit dialog, and choosing a mission records its number and
 * requests one of two gameplay scenes. The same component also carries the pause and navigation
 * actions used during play. The visible page is not stored anywhere except for the quit dialog,
 * whose state is kept in quitShow.
 */
#include "game/shell/Guiscript.hpp"

#include "engine/audio/audio.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/input.hpp"

namespace furrow::game {

// Being static, the choice outlives the component and can still be read after the scene change.
int Guiscript::levelselected = 0;

void Guiscript::describe(ClassInfo<Guiscript>& c) {
  c.field("LevelComplete", &Guiscript::LevelComplete)
      .field("PausePanel", &Guiscript::PausePanel)
      .field("levelselection", &Guiscript::levelselection)
      .field("mainmenu", &Guiscript::mainmenu)
      .field("soundON", &Guiscript::soundON)
      .field("soundOFF", &Guiscript::soundOFF)
      .field("quitDailogs", &Guiscript::quitDailogs)
      .field("quitShow", &Guiscript::quitShow)
      .field("Loading", &Guiscript::Loading)
      .field("developerPage", &Guiscript::developerPage)
      .field("otherGamePage", &Guiscript::otherGamePage)
      .static_value("levelselected", &Guiscript::levelselected)
      .operation("Quit", &Guiscript::Quit)
      .operation("quitYes", &Guiscript::quitYes)
      .operation("quitNo", &Guiscript::quitNo)
      .operation("play", &Guiscript::play)
      .operation("back", &Guiscript::back)
      .operation("more", &Guiscript::more)
      .operation("RateUs", &Guiscript::RateUs)
      .operation("soundon", &Guiscript::soundon)
      .operation("soundof", &Guiscript::soundof)
      .operation("Pause", &Guiscript::Pause)
      .operation("Resume", &Guiscript::Resume)
      .operation("restart", &Guiscript::restart)
      .operation("MainMenu", &Guiscript::MainMenu)
      .operation("Next", &Guiscript::Next)
      .operation("levelone", &Guiscript::levelone)
      .operation("leveltwo", &Guiscript::leveltwo)
      .operation("levelthree", &Guiscript::levelthree)
      .operation("levelfour", &Guiscript::levelfour)
      .operation("levelfive", &Guiscript::levelfive)
      .operation("levelsix", &Guiscript::levelsix)
      .operation("levelseven", &Guiscript::levelseven)
      .operation("leveleight", &Guiscript::leveleight)
      .operation("levelnine", &Guiscript::levelnine)
      .operation("levelten", &Guiscript::levelten);
}

void Guiscript::on_start() {
  start_sequence(show_menu_after_loading());
}

// The five seconds are a fixed wait in game time and do not follow any real loading progress.
Sequence Guiscript::show_menu_after_loading() {
  co_await seconds(5);
  Loading->set_active(false);
  mainmenu->set_active(true);
}

void Guiscript::on_frame() {
  // Escape takes the same path as the quit button, so a second press closes the dialog again.
  if (runtime().system<Input>().key_down_this_frame("Escape")) Quit();
}

void Guiscript::Quit() {
  // Works as a toggle: the first call opens the dialog, and a call while it is open counts as
  // "no".
  if (quitShow) {
    quitNo();
    return;
  }
  quitDailogs->set_active(true);
  mainmenu->set_active(false);
  // Must change together with the dialog object, here and in quitNo, or the next call would take
  // the wrong branch.
  quitShow = true;
}

void Guiscript::quitYes() {
  runtime().system<Platform>().quit();
}

void Guiscript::quitNo() {
  quitDailogs->set_active(false);
  mainmenu->set_active(true);
  quitShow = false;
}

void Guiscript::play() {
  mainmenu->set_active(false);
  levelselection->set_active(true);
}

void Guiscript::back() {
  levelselection->set_active(false);
  mainmenu->set_active(true);
}

void Guiscript::more() {
  runtime().system<Platform>().open_url(developerPage);
}

void Guiscript::RateUs() {
  runtime().system<Platform>().open_url(otherGamePage);
}

void Guiscript::soundon() {
  runtime().system<Audio>().set_paused(true);
  soundOFF->set_active(true);
  soundON->set_active(false);
}

void Guiscript::soundof() {
  runtime().system<Audio>().set_paused(false);
  soundON->set_active(true);
  soundOFF->set_active(false);
}

void Guiscript::Pause() {
  runtime().set_time_scale(0);
  PausePanel->set_active(true);
}

void Guiscript::Resume() {
  runtime().set_time_scale(1);
  PausePanel->set_active(false);
}

// The scene load takes effect at the next frame, so normal speed is already set when the scene
// starts again.
void Guiscript::restart() {
  runtime().load_scene(runtime().scene_position());
  runtime().set_time_scale(1);
}

void Guiscript::MainMenu() {
  runtime().load_scene(0);
  runtime().set_time_scale(1);
}

// Missions 1 to 6 play at scene list position 1, missions 7 to 10 at position 2.
void Guiscript::start_mission(int mission) {
  levelselection->set_active(false);
  Loading->set_active(true);
  runtime().load_scene(mission <= 6 ? 1 : 2);
  // Setting this after the load request is early enough, because the new scene only comes in at
  // the next frame.
  levelselected = mission;
}

}  // namespace furrow::game
