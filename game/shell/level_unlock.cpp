#include "game/shell/level_unlock.hpp"

#include "engine/store/profile_store.hpp"
#include "game/shell/MainMenu.hpp"
#include "game/shell/profile_counters.hpp"
#include "game/shell/profile_keys.hpp"

namespace furrow::game {

// "levels" never goes down here, and this raises it to 16 at most.
void level_unlock::on_enable() {
  ProfileStore& store = runtime().store();
  if (store.read_int(keys::levels) > 15) return;
  raise_levels(store, MainMenu::levelNo + 1);
}

}  // namespace furrow::game
