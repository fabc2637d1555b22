#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/click_list.hpp"

namespace furrow::game {

// Scene glue for reward buttons: `Watch` asks the bridge for a rewarded video and, only once it
// was watched to the end, runs `onReward` (the operations the reward grants).
class RewardedAction : public Behaviour {
  FURROW_COMPONENT(RewardedAction)
 public:
  ClickList onReward;

  static void describe(ClassInfo<RewardedAction>& c);
  void Watch();
};

}  // namespace furrow::game
