#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/canvas.hpp"

namespace furrow::game {

// The main menu controller: coin labels, the three pages, the garage's purchases and video
// unlocks, the mission locks, and the mission number handed to the gameplay scene.
class MainMenu : public Behaviour {
  FURROW_COMPONENT(MainMenu)
 public:
  enum class Tractor { red, green, blue, orange };

  static int levelNo;             // the selected mission, 1 to 15; 0 before any mission button
  static Ref<MainMenu> instance;  // the menu that started last
  static int a;                   // last sound choice: 1 after SoundOn, 2 after SoundOff
  static bool fromtracreward;     // set by watchVideoFtn; read by nothing

  ObjectRef Menu;
  ObjectRef Levels;
  ObjectRef Quit;
  ObjectRef s1;  // shown while sound is on
  ObjectRef s2;  // shown while sound is off
  ObjectRef greenTractor;
  ObjectRef redTractor;
  ObjectRef blueTractor;
  ObjectRef orangeTractor;
  ObjectRef greenLock;
  ObjectRef blueLock;
  ObjectRef orangeLock;
  ObjectRef greentick;
  ObjectRef bluetick;
  ObjectRef orangetick;
  ObjectRef redtick;
  ObjectRef rightNBtn;
  ObjectRef LeftNBtn;
  ObjectRef videoDlg;
  ObjectRef novideoText;
  ObjectRef GreenPrice;
  ObjectRef BluePrice;
  ObjectRef OrangePrice;
  std::string
      whichTractor;  // the tractor waiting for a video: "nothing", "Green", "Blue", "Orange"
  ObjectRef quit;
  std::vector<ObjectRef> lockImages;  // entry k: the lock image of mission k + 2
  ObjectRef lading;
  ObjectRef tractorSelection;  // the garage page
  ObjectRef OrangeGlow;
  ObjectRef GreenGlow;
  ObjectRef BlueGlow;
  ObjectRef redGlow;
  ObjectRef playloadinghere;
  ObjectRef enviroment;
  ObjectRef Loading_2;
  Ref<Label> ScoreText;
  Ref<Label> ScoreText1;
  Ref<Label> TotalCoins;
  int tcoins = 0;  // coins read at menu creation
  int G_Tractor = 0;
  int B_Tractor = 0;
  int Orange_Tractor = 0;
  ObjectRef Menupanel;
  std::vector<ObjectRef> Car;  // the garage models, shown one at a time

  static void describe(ClassInfo<MainMenu>& c);
  void on_create() override;
  void on_start() override;

  void Play();
  void ShowLoading();
  void onplayloading();
  void BackCars();
  void TStoLs();
  void LsbacktoTs();
  void BackTS();
  void BackCar(int Num);
  void NextCar(int Num);
  void RedTractorSelected();
  void greenTractorSelected();
  void BlueTractorSelected();
  void OrangeTractorSelected();
  void grantTractorRew();
  void watchVideoFtn();
  void novideotext();
  void closeNoVtext();
  void CloseWatchVideoDlg();
  void Change();
  void Level1();
  // Level2 … Level15: the mission button N.
  template <int N>
  void Level() {
    levelNo = N;
    ChangeLevel(N);
  }
  void ChangeLevel(int Number);
  void SoundOn();
  void SoundOff();

 private:
  struct TractorRow;
  static const TractorRow& row_of(Tractor tractor);

  void show_coins();
  void apply_saved_unlocks();
  void hide_video_unlocked_missions();
  void check_saved_tractor();
  void buy_or_select(Tractor tractor);
  void offer_tractor_video(Tractor tractor);
  void select(Tractor tractor);
  void show_selection(Tractor tractor);
  ObjectRef lock_image(int Number) const;
  void show_car(std::size_t index);
};

}  // namespace furrow::game
