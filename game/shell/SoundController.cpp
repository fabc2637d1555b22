/*
 * Sets the shared audio pause when the component is enabled and clears it when disabled.
 */
#include "game/shell/SoundController.hpp"

#include "engine/audio/audio.hpp"

namespace furrow::game {

void SoundController::on_enable() {
  runtime().system<Audio>().set_paused(true);
}

void SoundController::on_disable() {
  runtime().system<Audio>().set_paused(false);
}

}  // namespace furrow::game
