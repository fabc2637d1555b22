/*
 * Adds the channel folder's behaviour classes to the registry it is handed. A new class in this
 * folder needs its include and its own add line here, or the registry will not know it.
 */
#include "engine/data/registry.hpp"
#include "game/channel/ButtonMgr.hpp"
#include "game/channel/ButtonScaleEff.hpp"
#include "game/channel/Constant.hpp"
#include "game/channel/Health.hpp"
#include "game/channel/LevelSelectBtn.hpp"
#include "game/channel/LocalizationImage.hpp"
#include "game/channel/LocalizationText.hpp"
#include "game/channel/MusicManager.hpp"
#include "game/channel/RewardCanvas.hpp"
#include "game/channel/RewardController.hpp"
#include "game/channel/RewardNode.hpp"
#include "game/channel/RewardPanel.hpp"
#include "game/channel/RewardedAction.hpp"

namespace furrow::game {

// Declared by hand in game/game.cpp and not in a header, so a change to the parameters has to be
// made there too.
void register_channel_types(Registry& registry) {
  registry.add<Constant>();
  registry.add<RewardNode>();
  registry.add<RewardController>();
  registry.add<RewardCanvas>();
  registry.add<RewardPanel>();
  registry.add<ButtonMgr>();
  registry.add<Health>();
  registry.add<LevelSelectBtn>();
  registry.add<LocalizationText>();
  registry.add<LocalizationImage>();
  registry.add<MusicManager>();
  registry.add<ButtonScaleEff>();
  registry.add<RewardedAction>();
}

}  // namespace furrow::game
