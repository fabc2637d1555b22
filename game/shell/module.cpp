/*
 * Hands the shell's component classes to the registry it is given, with one add call for each
 * class. The classes appear only as template arguments, so their headers are included above even
 * though no object of them is made here. The function keeps no state and checks nothing, so a
 * second call on the same registry would repeat every add.
 */
#include "engine/data/registry.hpp"
#include "game/shell/CanvasControl.hpp"
#include "game/shell/ChangeScene.hpp"
#include "game/shell/GamePlay.hpp"
#include "game/shell/Guiscript.hpp"
#include "game/shell/LevelSelection.hpp"
#include "game/shell/Loading.hpp"
#include "game/shell/LocalizationManager.hpp"
#include "game/shell/MainMenu.hpp"
#include "game/shell/NotificationExample.hpp"
#include "game/shell/RewardBtn.hpp"
#include "game/shell/RewardCar.hpp"
#include "game/shell/RewardMyScripts.hpp"
#include "game/shell/SoundController.hpp"
#include "game/shell/UnlockLevels.hpp"
#include "game/shell/completeadd.hpp"
#include "game/shell/guicontrolerscript.hpp"
#include "game/shell/level_lock.hpp"
#include "game/shell/level_unlock.hpp"
#include "game/shell/musicONOFF.hpp"
#include "game/shell/sound.hpp"
#include "game/shell/soundonoff.hpp"
#include "game/shell/tractorSelection.hpp"

namespace furrow::game {

// A new shell component needs both its include above and a line here. Leaving out the line still
// compiles, but this function then tells the registry nothing about the class.
void register_shell_types(Registry& registry) {
  registry.add<CanvasControl>();
  registry.add<ChangeScene>();
  registry.add<GamePlay>();
  registry.add<Guiscript>();
  registry.add<LevelSelection>();
  registry.add<LocalizationManager>();
  registry.add<Loading>();
  registry.add<MainMenu>();
  registry.add<NotificationExample>();
  registry.add<RewardBtn>();
  registry.add<RewardCar>();
  registry.add<RewardMyScripts>();
  registry.add<SoundController>();
  registry.add<UnlockLevels>();
  registry.add<completeadd>();
  registry.add<guicontrolerscript>();
  registry.add<level_lock>();
  registry.add<level_unlock>();
  registry.add<musicONOFF>();
  registry.add<sound>();
  registry.add<soundonoff>();
  registry.add<tractorSelection>();
}

}  // namespace furrow::game
