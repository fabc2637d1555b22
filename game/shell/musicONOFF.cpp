/*
 * Ties the audio system's pause state to this component being enabled, and keeps the static
 * isSound in step with it. The flag and the audio system are shared by all instances, so the last
 * enable or disable wins.
 */
#include "game/shell/musicONOFF.hpp"

#include "engine/audio/audio.hpp"

namespace furrow::game {

bool musicONOFF::isSound = false;

void musicONOFF::describe(ClassInfo<musicONOFF>& c) {
  c.static_value("isSound", &musicONOFF::isSound);
}

void musicONOFF::on_enable() {
  runtime().system<Audio>().set_paused(true);
  isSound = true;
}

void musicONOFF::on_disable() {
  runtime().system<Audio>().set_paused(false);
  isSound = false;
}

}  // namespace furrow::game
