/*
 * Drives the main menu from its first frame to loading a mission, with the profile store as the
 * lasting record and scene objects switched on or off to mirror it. on_start brings labels, locks
 * and ticks in line with the stored values. After that, button operations move between the menu,
 * garage and mission pages. A tractor or mission still locked leads to the Constant bridge, whose
 * video callback writes the unlock first and updates the scene second. Tractor handling is
 * table-driven through row_of, while missions go by number, with levelNo set before the scene
 * loads.
 */
#include "game/shell/MainMenu.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "engine/audio/audio.hpp"
#include "engine/store/profile_store.hpp"
#include "game/channel/Constant.hpp"
#include "game/channel/RewardController.hpp"
#include "game/shell/profile_counters.hpp"
#include "game/shell/profile_keys.hpp"

namespace furrow::game {

// These statics outlive a single menu. on_start replaces instance and clears fromtracreward but
// leaves levelNo and a alone, so a later menu still sees the mission chosen earlier.
int MainMenu::levelNo = 0;
Ref<MainMenu> MainMenu::instance;
int MainMenu::a = 0;
bool MainMenu::fromtracreward = false;

// One garage tractor: its unlock key, price, stored colour and the scene parts that show it.
struct MainMenu::TractorRow {
  // Pointers to members let one constant row serve whichever menu is running; a use such as
  // this->*row.lock picks the actual object.
  Tractor tractor;
  std::string_view unlock_key;  // "" for the red tractor, which is always unlocked
  int price;
  // Holds the amount the balance is compared with, while price is the amount deducted, so the two
  // must agree. It is null for red, which therefore must not be passed to buy_or_select.
  int MainMenu::*price_field;
  const char* colour;
  const char* name;  // as written to whichTractor
  ObjectRef MainMenu::*tick;
  ObjectRef MainMenu::*glow;
  ObjectRef MainMenu::*lock;  // null for red
  ObjectRef MainMenu::*price_badge;
};

namespace {

// Tips for when the bridge offers no rewarded video; they say that the vehicle, or the mission, is
// not unlocked yet.
const char* const locked_tractor_tip = "该车辆尚未解锁";
const char* const locked_mission_tip = "该关卡尚未解锁";

ProfileStore& store() {
  return runtime().store();
}

// The fold expands to one registration per index: I = 0 gives "Level2" bound to Level<2>, and I =
// 13 gives "Level15" bound to Level<15>.
template <std::size_t... I>
void add_mission_buttons(ClassInfo<MainMenu>& c, std::index_sequence<I...>) {
  (c.operation("Level" + std::to_string(I + 2), &MainMenu::Level<static_cast<int>(I) + 2>), ...);
}

}  // namespace

// The enum value is the index into the table, so the rows must stay in the order red, green, blue,
// orange. A value outside the enum makes at() throw instead of reading past the end.
const MainMenu::TractorRow& MainMenu::row_of(Tractor tractor) {
  static const std::array<TractorRow, 4> rows = {{
      {Tractor::red, "", 0, nullptr, "red", "", &MainMenu::redtick, &MainMenu::redGlow, nullptr,
       nullptr},
      {Tractor::green, keys::unlock_green, 1500, &MainMenu::G_Tractor, "green", "Green",
       &MainMenu::greentick, &MainMenu::GreenGlow, &MainMenu::greenLock, &MainMenu::GreenPrice},
      {Tractor::blue, keys::unlock_blue, 5000, &MainMenu::B_Tractor, "blue", "Blue",
       &MainMenu::bluetick, &MainMenu::BlueGlow, &MainMenu::blueLock, &MainMenu::BluePrice},
      {Tractor::orange, keys::unlock_orange, 3000, &MainMenu::Orange_Tractor, "orange", "Orange",
       &MainMenu::orangetick, &MainMenu::OrangeGlow, &MainMenu::orangeLock, &MainMenu::OrangePrice},
  }};
  return rows.at(static_cast<std::size_t>(tractor));
}

// The strings are the names by which fields and operations are looked up, so they have to stay as
// they are even if a C++ member is renamed; Play, for example, passes "ShowLoading" and
// "onplayloading" as text.
void MainMenu::describe(ClassInfo<MainMenu>& c) {
  c.static_value("levelNo", &MainMenu::levelNo)
      .static_value("instance", &MainMenu::instance)
      .static_value("a", &MainMenu::a)
      .static_value("fromtracreward", &MainMenu::fromtracreward);
  c.field("Menu", &MainMenu::Menu)
      .field("Levels", &MainMenu::Levels)
      .field("Quit", &MainMenu::Quit)
      .field("s1", &MainMenu::s1)
      .field("s2", &MainMenu::s2)
      .field("greenTractor", &MainMenu::greenTractor)
      .field("redTractor", &MainMenu::redTractor)
      .field("blueTractor", &MainMenu::blueTractor)
      .field("orangeTractor", &MainMenu::orangeTractor)
      .field("greenLock", &MainMenu::greenLock)
      .field("blueLock", &MainMenu::blueLock)
      .field("orangeLock", &MainMenu::orangeLock)
      .field("greentick", &MainMenu::greentick)
      .field("bluetick", &MainMenu::bluetick)
      .field("orangetick", &MainMenu::orangetick)
      .field("redtick", &MainMenu::redtick)
      .field("rightNBtn", &MainMenu::rightNBtn)
      .field("LeftNBtn", &MainMenu::LeftNBtn)
      .field("videoDlg", &MainMenu::videoDlg)
      .field("novideoText", &MainMenu::novideoText)
      .field("GreenPrice", &MainMenu::GreenPrice)
      .field("BluePrice", &MainMenu::BluePrice)
      .field("OrangePrice", &MainMenu::OrangePrice)
      .field("whichTractor", &MainMenu::whichTractor)
      .field("quit", &MainMenu::quit)
      .field("lockImages", &MainMenu::lockImages)
      .field("lading", &MainMenu::lading)
      .field("tractorSelection", &MainMenu::tractorSelection)
      .field("OrangeGlow", &MainMenu::OrangeGlow)
      .field("GreenGlow", &MainMenu::GreenGlow)
      .field("BlueGlow", &MainMenu::BlueGlow)
      .field("redGlow", &MainMenu::redGlow)
      .field("playloadinghere", &MainMenu::playloadinghere)
      .field("enviroment", &MainMenu::enviroment)
      .field("Loading_2", &MainMenu::Loading_2)
      .field("ScoreText", &MainMenu::ScoreText)
      .field("ScoreText1", &MainMenu::ScoreText1)
      .field("TotalCoins", &MainMenu::TotalCoins)
      .field("tcoins", &MainMenu::tcoins)
      .field("G_Tractor", &MainMenu::G_Tractor)
      .field("B_Tractor", &MainMenu::B_Tractor)
      .field("Orange_Tractor", &MainMenu::Orange_Tractor)
      .field("Menupanel", &MainMenu::Menupanel)
      .field("Car", &MainMenu::Car);
  c.operation("Play", &MainMenu::Play)
      .operation("ShowLoading", &MainMenu::ShowLoading)
      .operation("onplayloading", &MainMenu::onplayloading)
      .operation("BackCars", &MainMenu::BackCars)
      .operation("TStoLs", &MainMenu::TStoLs)
      .operation("LsbacktoTs", &MainMenu::LsbacktoTs)
      .operation("BackTS", &MainMenu::BackTS)
      .operation("BackCar", &MainMenu::BackCar)
      .operation("NextCar", &MainMenu::NextCar)
      .operation("RedTractorSelected", &MainMenu::RedTractorSelected)
      .operation("greenTractorSelected", &MainMenu::greenTractorSelected)
      .operation("BlueTractorSelected", &MainMenu::BlueTractorSelected)
      .operation("OrangeTractorSelected", &MainMenu::OrangeTractorSelected)
      .operation("grantTractorRew", &MainMenu::grantTractorRew)
      .operation("watchVideoFtn", &MainMenu::watchVideoFtn)
      .operation("novideotext", &MainMenu::novideotext)
      .operation("closeNoVtext", &MainMenu::closeNoVtext)
      .operation("CloseWatchVideoDlg", &MainMenu::CloseWatchVideoDlg)
      .operation("Change", &MainMenu::Change)
      .operation("Level1", &MainMenu::Level1)
      .operation("ChangeLevel", &MainMenu::ChangeLevel)
      .operation("SoundOn", &MainMenu::SoundOn)
      .operation("SoundOff", &MainMenu::SoundOff);
  // Missions 2 to 15 make 14 buttons. Level1 is registered by hand above because it has no lock
  // and so does not go through ChangeLevel.
  add_mission_buttons(c, std::make_index_sequence<14>{});
}

void MainMenu::on_create() {
  enviroment->set_active(true);
}

void MainMenu::on_start() {
  // completeadd reaches the menu through this handle to refresh TotalCoins after paying its
  // reward.
  instance = Ref<MainMenu>(*this);
  store().write_int(keys::privacy_policy, 1);
  // These assignments override whatever the registered fields held before. The same three figures
  // stand in the table of row_of, so a price change has to be made in both places.
  G_Tractor = 1500;
  B_Tractor = 5000;
  Orange_Tractor = 3000;
  show_coins();
  fromtracreward = false;
  // A progress value of 0 is raised to 1 so that the first mission counts as reached; UnlockLevels
  // reads the same key.
  if (store().read_int(keys::levels) == 0) store().write_int(keys::levels, 1);
  // Matches no name in the tractor table, so grantTractorRew grants nothing until a purchase has
  // failed for lack of coins.
  whichTractor = "nothing";
  runtime().set_time_scale(1);
  hide_video_unlocked_missions();
  check_saved_tractor();
  apply_saved_unlocks();
}

// Reads the balance once, so the three labels and tcoins agree with each other. It is a snapshot:
// later changes to the stored coins do not reach them by themselves.
void MainMenu::show_coins() {
  const int coins = store().read_int(keys::coins);
  ScoreText->set_text(std::to_string(coins));
  ScoreText1->set_text(std::to_string(coins));
  TotalCoins->set_text(std::to_string(coins));
  tcoins = coins;
}

// The lock of the mission last chosen (reached again through a next-mission button) and of every
// mission bought with a video; the others keep the state saved in the scene.
void MainMenu::hide_video_unlocked_missions() {
  // k is the index of the lock image and of the stored key, two below the mission number. With
  // levelNo 5, k = 3 matches and lock_image(5) returns entry 3. A levelNo of 0 or 1 matches no k.
  for (int k = 0; k < 14; ++k) {
    if (levelNo == k + 2 || store().read_int(keys::mission_unlocked(k)) == 1) {
      lock_image(k + 2)->set_active(false);
    }
  }
}

// An unknown stored colour falls back to red; a known one keeps the ticks as the scene has them.
void MainMenu::check_saved_tractor() {
  const std::string saved = store().read_text(keys::tractor);
  if (saved == "red" || saved == "green" || saved == "blue" || saved == "orange") return;
  store().write_text(keys::tractor, "red");
  show_selection(Tractor::red);
}

void MainMenu::apply_saved_unlocks() {
  // Red is left out because its lock and price_badge pointers are null and must not be
  // dereferenced.
  for (Tractor tractor : {Tractor::orange, Tractor::blue, Tractor::green}) {
    const TractorRow& row = row_of(tractor);
    // Just the exact text "true" counts as unlocked; the purchase, the video reward and
    // grantTractorRew all write that form.
    if (store().read_text(row.unlock_key) != "true") continue;
    (this->*row.lock)->set_active(false);
    (this->*row.price_badge)->set_active(false);
  }
}

void MainMenu::Play() {
  Menu->set_active(false);
  playloadinghere->set_active(true);
  // Both delays are set at the same press rather than chained: Loading_2 appears at 2.5, and at 5
  // onplayloading swaps the loading page for the garage.
  invoke("ShowLoading", 2.5);
  invoke("onplayloading", 5);
}

void MainMenu::ShowLoading() {
  Loading_2->set_active(true);
}

void MainMenu::onplayloading() {
  tractorSelection->set_active(true);
  playloadinghere->set_active(false);
}

void MainMenu::BackCars() {
  Menu->set_active(true);
  tractorSelection->set_active(false);
}

void MainMenu::TStoLs() {
  tractorSelection->set_active(false);
  Levels->set_active(true);
}

void MainMenu::LsbacktoTs() {
  tractorSelection->set_active(true);
  Levels->set_active(false);
}

void MainMenu::BackTS() {
  LsbacktoTs();
}

// Num is the 1-based number of the model shown now: BackCar shows the one before it.
void MainMenu::BackCar(int Num) {
  // Hiding every model first means the code need not know which one is visible. Empty slots are
  // skipped.
  for (const ObjectRef& car : Car) {
    if (GameObject* model = car.try_get()) model->set_active(false);
  }
  // Converts the 1-based number to the 0-based index of the previous model: Num = 3 shows Car[1],
  // the second one. Outside 2 to 4 no model is shown.
  if (Num >= 2 && Num <= 4) show_car(static_cast<std::size_t>(Num - 2));
}

// NextCar shows the model after model number Num.
void MainMenu::NextCar(int Num) {
  for (const ObjectRef& car : Car) {
    if (GameObject* model = car.try_get()) model->set_active(false);
  }
  // The 1-based number of the current model is already the 0-based index of the next: Num = 1
  // shows Car[1]. Outside 1 to 3 no model is shown.
  if (Num >= 1 && Num <= 3) show_car(static_cast<std::size_t>(Num));
}

void MainMenu::show_car(std::size_t index) {
  // Guards against a scene that lists fewer models than the buttons expect, since operator[] does
  // no range check.
  if (index >= Car.size()) throw MissingReference("no garage model " + std::to_string(index));
  Car[index]->set_active(true);
}

void MainMenu::RedTractorSelected() {
  select(Tractor::red);
}
void MainMenu::greenTractorSelected() {
  buy_or_select(Tractor::green);
}
void MainMenu::BlueTractorSelected() {
  buy_or_select(Tractor::blue);
}
void MainMenu::OrangeTractorSelected() {
  buy_or_select(Tractor::orange);
}

// Both writes of a purchase come before the label, so a broken label never leaves the coins taken
// and the tractor still locked.
void MainMenu::buy_or_select(Tractor tractor) {
  // An owned tractor skips the whole purchase block and is merely selected, so pressing its button
  // again costs nothing.
  const TractorRow& row = row_of(tractor);
  if (store().read_text(row.unlock_key) != "true") {
    // The comparison is strict, so a balance equal to the price is enough. With 1600 coins green
    // (1500) is bought and 100 remain; with 1499 the video is offered instead.
    if (store().read_int(keys::coins) < this->*row.price_field) {
      // Remembers the refused tractor for grantTractorRew, which compares this text with the names
      // in the table.
      whichTractor = row.name;
      offer_tractor_video(tractor);
      return;
    }
    const int coins = add_coins(store(), -row.price);
    store().write_text(row.unlock_key, "true");
    TotalCoins->set_text(std::to_string(coins));
  }
  select(tractor);
}

// The action holds a handle, not the menu itself: on Android it runs when the host reports the
// video, possibly after the menu is gone; the unlock is stored even then.
void MainMenu::offer_tractor_video(Tractor tractor) {
  Constant& bridge = Constant::instance.get();
  if (!bridge.getReward()) {
    bridge.showTip(locked_tractor_tip);
    return;
  }
  // The reward takes no coins: it stores the unlock and goes straight to select, past the price
  // check. The tractor is captured by value because this call may have returned by the time the
  // action runs.
  bridge.openVideo([menu = Ref<MainMenu>(*this), tractor] {
    store().write_text(row_of(tractor).unlock_key, "true");
    menu->select(tractor);
  });
}

void MainMenu::select(Tractor tractor) {
  const TractorRow& row = row_of(tractor);
  show_selection(tractor);
  // Red has neither lock nor price badge; both pointers are null together, so testing one covers
  // both.
  if (row.lock != nullptr) {
    (this->*row.lock)->set_active(false);
    (this->*row.price_badge)->set_active(false);
  }
  // Stores the lower-case colour, the form check_saved_tractor accepts; the capitalised name would
  // be reset to red at the next start.
  store().write_text(keys::tractor, row.colour);
}

// This tractor's tick and glow on, the other three off.
void MainMenu::show_selection(Tractor tractor) {
  const TractorRow& row = row_of(tractor);
  (this->*row.tick)->set_active(true);
  (this->*row.glow)->set_active(true);
  for (Tractor other : {Tractor::red, Tractor::green, Tractor::blue, Tractor::orange}) {
    if (other == tractor) continue;
    (this->*row_of(other).tick)->set_active(false);
    (this->*row_of(other).glow)->set_active(false);
  }
}

void MainMenu::grantTractorRew() {
  for (Tractor tractor : {Tractor::green, Tractor::blue, Tractor::orange}) {
    if (whichTractor != row_of(tractor).name) continue;
    // The unlock has to be written before buy_or_select, which then finds the tractor owned and
    // selects it without touching the coins.
    store().write_text(row_of(tractor).unlock_key, "true");
    buy_or_select(tractor);
    break;
  }
  CloseWatchVideoDlg();
}

void MainMenu::watchVideoFtn() {
  fromtracreward = true;
}

void MainMenu::novideotext() {
  novideoText->set_active(true);
}

void MainMenu::closeNoVtext() {
  novideoText->set_active(true);
}

void MainMenu::CloseWatchVideoDlg() {
  videoDlg->set_active(false);
  novideoText->set_active(false);
}

void MainMenu::Change() {
  RewardController::Instance->ChangeThePanelState(1);
}

void MainMenu::Level1() {
  lading->set_active(true);
  // Set before the load because the number is handed to the next scene through this static.
  // Mission 1 has no lock image, so no lock is checked.
  levelNo = 1;
  runtime().load_scene("Gameplay");
}

void MainMenu::ChangeLevel(int Number) {
  ObjectRef lock = lock_image(Number);
  // The lock image itself is the lock state: an inactive one means the mission is open. Its
  // visibility is therefore game logic, and hiding it for looks alone would open the mission.
  if (!lock->active_self()) {
    lading->set_active(true);
    runtime().load_scene("GamePlay");
    return;
  }
  Constant& bridge = Constant::instance.get();
  if (!bridge.getReward()) {
    bridge.showTip(locked_mission_tip);
    return;
  }
  bridge.openVideo([menu = Ref<MainMenu>(*this), Number] {
    // Uses the same key index as hide_video_unlocked_missions: mission 5 is stored under index 3.
    // The reward removes the lock but loads nothing, so the player presses the button again to
    // start.
    store().write_int(keys::mission_unlocked(Number - 2), 1);
    menu->lock_image(Number)->set_active(false);
  });
}

ObjectRef MainMenu::lock_image(int Number) const {
  const int k = Number - 2;
  // Mission 1 gives k = -1 and is rejected before the cast, which would turn it into a huge index.
  // Mission 15 gives k = 13, so the scene must list 14 images.
  if (k < 0 || k >= static_cast<int>(lockImages.size())) {
    throw MissingReference("no lock image for mission " + std::to_string(Number));
  }
  return lockImages[static_cast<std::size_t>(k)];
}

// Pauses the audio system and sets its volume to 0, then swaps s1 for s2; SoundOff reverses all of
// these steps.
void MainMenu::SoundOn() {
  a = 1;
  Audio& audio = runtime().system<Audio>();
  audio.set_paused(true);
  audio.set_volume(0);
  s1->set_active(false);
  s2->set_active(true);
}

void MainMenu::SoundOff() {
  a = 2;
  Audio& audio = runtime().system<Audio>();
  audio.set_paused(false);
  audio.set_volume(1);
  s1->set_active(true);
  s2->set_active(false);
}

}  // namespace furrow::game
