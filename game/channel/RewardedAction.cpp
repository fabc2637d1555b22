#include "game/channel/RewardedAction.hpp"

#include "game/channel/Constant.hpp"

namespace furrow::game {

void RewardedAction::describe(ClassInfo<RewardedAction>& c) {
  c.field("onReward", &RewardedAction::onReward).operation("Watch", &RewardedAction::Watch);
}

// The reward holds a handle: a video reported after its scene is gone grants nothing.
void RewardedAction::Watch() {
  Ref<RewardedAction> self(*this);
  Constant::instance->openVideo([self] { run(self->onReward, *self); });
}

}  // namespace furrow::game
