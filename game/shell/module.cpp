#include "engine/data/registry.hpp"
#include "game/shell/MainMenu.hpp"
#include "game/shell/NotificationExample.hpp"
#include "game/shell/SoundController.hpp"
#include "game/shell/musicONOFF.hpp"
#include "game/shell/sound.hpp"
#include "game/shell/soundonoff.hpp"

namespace furrow::game {

void register_shell_types(Registry& registry) {
  registry.add<MainMenu>();
  registry.add<NotificationExample>();
  registry.add<SoundController>();
  registry.add<musicONOFF>();
  registry.add<sound>();
  registry.add<soundonoff>();
}

}  // namespace furrow::game
