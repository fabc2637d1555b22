/*
 * Restores normal time, advances the shared mission number and picks the scene from the new value:
 * 6 becomes 7 and loads position 2, while 11 loads nothing.
 */
#include "game/shell/guicontrolerscript.hpp"

#include "game/shell/Guiscript.hpp"

namespace furrow::game {

void guicontrolerscript::describe(ClassInfo<guicontrolerscript>& c) {
  c.operation("next", &guicontrolerscript::next);
}

void guicontrolerscript::next() {
  runtime().set_time_scale(1);
  int mission = ++Guiscript::levelselected;
  if (mission >= 1 && mission <= 6) {
    runtime().load_scene(runtime().scene_position());
  } else if (mission >= 7 && mission <= 10) {
    runtime().load_scene(2);
  }
}

}  // namespace furrow::game
