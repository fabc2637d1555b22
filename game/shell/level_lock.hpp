#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// Hides the lock overlays of missions 2 to `last_mission` on a mission list panel whose child
// `first_overlay` is the overlay of mission 2; it stops at the panel's last child.
void hide_lock_overlays(GameObject& panel, int first_overlay, int last_mission);

// The 15-mission list's locks: hides the overlays up to "levels" and offers a reward dialog
// that unlocks one more mission.
class level_lock : public Behaviour {
  FURROW_COMPONENT(level_lock)
 public:
  static Ref<level_lock> instance;  // the level-lock panel that started last
  static bool forlevelrewardbool;   // set by watchVideoHere; read by nothing

  ObjectRef level_panal;  // children 15 and on: the overlays of missions 2 to 15
  ObjectRef RewardedPanel;
  ObjectRef noVideoText;

  static void describe(ClassInfo<level_lock>& c);
  void on_start() override;

  void showRewardedDlg();
  void CloseVideoDlg();
  void watchVideoHere();
  void makeitFalse();
  void GrantRewardHere();
  void unlock(int var);
};

}  // namespace furrow::game
