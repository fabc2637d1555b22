/*
 * Passes the stored progress to hide_lock_overlays once at start; Level is also a registered
 * operation, so it can be run by name with another number.
 */
#include "game/shell/UnlockLevels.hpp"

#include "engine/store/profile_store.hpp"
#include "game/shell/level_lock.hpp"
#include "game/shell/profile_keys.hpp"

namespace furrow::game {

void UnlockLevels::describe(ClassInfo<UnlockLevels>& c) {
  c.field("LevelUnlock", &UnlockLevels::LevelUnlock);
  c.operation("Level", &UnlockLevels::Level);
}

void UnlockLevels::on_start() {
  Level(runtime().store().read_int(keys::levels));
}

void UnlockLevels::Level(int a) {
  hide_lock_overlays(*LevelUnlock, 10, a);
}

}  // namespace furrow::game
