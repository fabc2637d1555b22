/*
 * Clears lock overlays from a mission list by switching child objects off. On start the stored
 * "levels" count goes through unlock to hide_lock_overlays; a granted reward first raises and
 * stores that count, then takes the same path. Overlays are only switched off here, so a lower
 * count would not bring one back.
 */
#include "game/shell/level_lock.hpp"

#include <vector>

#include "engine/store/profile_store.hpp"
#include "game/shell/profile_counters.hpp"
#include "game/shell/profile_keys.hpp"

namespace furrow::game {

Ref<level_lock> level_lock::instance;
bool level_lock::forlevelrewardbool = false;

void hide_lock_overlays(GameObject& panel, int first_overlay, int last_mission) {
  const std::vector<ObjectRef> children = panel.children();  // hooks may run while hiding
  // A count of n hides n - 1 children, because mission 1 has no overlay. With first_overlay 15 and
  // last_mission 4, i runs from 0 to 2 and hides children 15, 16 and 17; a count of 1 or less
  // hides none. The wide index keeps i + 2 from overflowing when the count is the largest int.
  for (long long i = 0; i + 2 <= last_mission; ++i) {
    const long long child = first_overlay + i;
    if (child >= static_cast<long long>(children.size())) return;
    children[static_cast<std::size_t>(child)]->set_active(false);
  }
}

void level_lock::describe(ClassInfo<level_lock>& c) {
  c.static_value("instance", &level_lock::instance)
      .static_value("forlevelrewardbool", &level_lock::forlevelrewardbool);
  c.field("level_panal", &level_lock::level_panal)
      .field("RewardedPanel", &level_lock::RewardedPanel)
      .field("noVideoText", &level_lock::noVideoText);
  c.operation("showRewardedDlg", &level_lock::showRewardedDlg)
      .operation("CloseVideoDlg", &level_lock::CloseVideoDlg)
      .operation("watchVideoHere", &level_lock::watchVideoHere)
      .operation("makeitFalse", &level_lock::makeitFalse)
      .operation("GrantRewardHere", &level_lock::GrantRewardHere)
      .operation("unlock", &level_lock::unlock);
}

void level_lock::on_start() {
  instance = Ref<level_lock>(*this);
  unlock(runtime().store().read_int(keys::levels));
  forlevelrewardbool = false;
}

void level_lock::showRewardedDlg() {
  RewardedPanel->set_active(true);
}

void level_lock::CloseVideoDlg() {
  RewardedPanel->set_active(false);
  noVideoText->set_active(false);
}

void level_lock::watchVideoHere() {
  forlevelrewardbool = true;
}

void level_lock::makeitFalse() {
  noVideoText->set_active(true);
}

// Unbounded by design, but held at the largest stored number instead of wrapping negative.
void level_lock::GrantRewardHere() {
  RewardedPanel->set_active(false);
  // The new total is stored before it is returned, so the overlays hidden match the saved count.
  // Going from 4 to 5 hides children 15 to 17 again and adds 18.
  unlock(add_to_counter(runtime().store(), keys::levels, 1));
}

void level_lock::unlock(int var) {
  hide_lock_overlays(*level_panal, 15, var);
}

}  // namespace furrow::game
