/*
 * Sets the listener volume to 0 on enable, and on disable to 0 or 1 by the pause state at that
 * moment, whatever the volume was before.
 */
#include "game/shell/soundonoff.hpp"

#include "engine/audio/audio.hpp"

namespace furrow::game {

void soundonoff::on_enable() {
  runtime().system<Audio>().set_volume(0);
}

void soundonoff::on_disable() {
  Audio& audio = runtime().system<Audio>();
  audio.set_volume(audio.paused() ? 0 : 1);
}

}  // namespace furrow::game
