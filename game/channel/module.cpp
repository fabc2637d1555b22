#include "engine/data/registry.hpp"
#include "game/channel/Constant.hpp"
#include "game/channel/RewardCanvas.hpp"
#include "game/channel/RewardController.hpp"
#include "game/channel/RewardNode.hpp"
#include "game/channel/RewardPanel.hpp"

namespace furrow::game {

void register_channel_types(Registry& registry) {
  registry.add<Constant>();
  registry.add<RewardNode>();
  registry.add<RewardController>();
  registry.add<RewardCanvas>();
  registry.add<RewardPanel>();
}

}  // namespace furrow::game
