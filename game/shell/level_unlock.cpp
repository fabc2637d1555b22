#include "game/shell/level_unlock.hpp"

#include "engine/store/profile_store.hpp"
#include "game/shell/MainMenu.hpp"

namespace furrow::game {

// "levels" never goes down here, and this raises it to 16 at most.
void level_unlock::on_enable() {
  ProfileStore& store = runtime().store();
  const int levels = store.read_int("levels");
  if (levels > 15) return;
  const int next = MainMenu::levelNo + 1;
  if (levels < next) store.write_int("levels", next);
}

}  // namespace furrow::game
