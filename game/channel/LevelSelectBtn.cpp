/*
 * Ties a level button to the stored unlock counter. The counter is read on creation and again at
 * every physics step, which also updates the lock picture, and a press compares the button's
 * number with the last value read. A finished video writes the store and not the button, so the
 * new level opens at the next read.
 */
#include "game/channel/LevelSelectBtn.hpp"

#include "engine/store/profile_store.hpp"
#include "game/channel/Constant.hpp"
#include "game/channel/RewardController.hpp"
#include "game/shell/LocalizationManager.hpp"
#include "game/shell/profile_keys.hpp"

namespace furrow::game {

void LevelSelectBtn::describe(ClassInfo<LevelSelectBtn>& c) {
  c.field("levelName", &LevelSelectBtn::levelName)
      .field("lockImg", &LevelSelectBtn::lockImg)
      .field("buttonNum", &LevelSelectBtn::buttonNum)
      .operation("LoadSelectScene", &LevelSelectBtn::LoadSelectScene);
}

// "UnlockLevel" is also read here, not only in the physics step, so a press in the first frame
// (before any physics step) already sees the stored counter.
void LevelSelectBtn::on_create() {
  if (!lockImg) lockImg = owner().child("Lock");
  if (!buttonNum) buttonNum = owner().child("Num")->ref_to<Label>();
  buttonNum->set_text(std::to_string(levelName));
  if (levelName == 1) {
    lockImg->set_active(false);
    // A stored 0 would lock level 1 itself, since 1 > 0, so its own button raises the counter to
    // 1. This has to come before read_unlocked below.
    if (runtime().store().read_int(keys::unlock_level, 1) == 0)
      runtime().store().write_int(keys::unlock_level, 1);
  }
  read_unlocked();
  owner().require<Button>().add_listener([this] { LoadSelectScene(); });
}

void LevelSelectBtn::read_unlocked() {
  unlocked = runtime().store().read_int(keys::unlock_level, 1);
}

void LevelSelectBtn::on_physics_step() {
  read_unlocked();
  // With a counter of 3, buttons 1 to 3 are open and 4 onwards are locked.
  bool locked = levelName > unlocked;
  if (lockImg->active_self() != locked) lockImg->set_active(locked);
}

bool LevelSelectBtn::chinese() {
  return LocalizationManager::GetInstance().language == LocalizationManager::chinese;
}

void LevelSelectBtn::LoadSelectScene() {
  if (levelName <= unlocked) {
    runtime().load_scene(std::to_string(levelName));
    runtime().store().write_int(keys::current_level, levelName);
    return;
  }
  if (!RewardController::Instance->isReward) {
    Constant::instance->showTip(chinese() ? "关卡还未解锁" : "Levels have not been unlocked");
  } else if (levelName == unlocked + 1) {
    // Levels unlock strictly in order: at a counter of 3, level 4 offers the video and level 5
    // gets the tip. The number is copied so that the callback needs nothing from the button, which
    // may be gone by then.
    int level = levelName;
    Constant::instance->openVideo([level] {
      runtime().log().info("解锁新关卡");
      runtime().store().write_int(keys::unlock_level, level);
    });
  } else {
    Constant::instance->showTip(chinese() ? "请先解锁之前的关卡"
                                          : "Please unlock the previous level first");
  }
}

}  // namespace furrow::game
