#include "game/shell/Loading.hpp"

namespace furrow::game {

void Loading::describe(ClassInfo<Loading>& c) {
  c.field("loading_panal", &Loading::loading_panal);
}

void Loading::on_create() {
  start_sequence(forward());
}

// Scaled time: the wait stands still while the game is paused.
Sequence Loading::forward() {
  co_await seconds(2);
  runtime().load_scene(1);
}

}  // namespace furrow::game
