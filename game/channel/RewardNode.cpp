// The host's callback receiver for watched rewarded videos.
#include "game/channel/RewardNode.hpp"

#include "game/channel/Constant.hpp"

namespace furrow::game {

void RewardNode::describe(ClassInfo<RewardNode>& c) {
  c.operation("RewardSuccess", &RewardNode::RewardSuccess);
}

void RewardNode::on_start() {
  // A video can be reported after the scene that asked for it has been replaced, so the receiver
  // has to outlast scene loads.
  keep_root_alive(owner());
}

void RewardNode::RewardSuccess() {
  runtime().log().info("RewardSuccess");
  Constant::instance->run_reward_event();
}

void keep_root_alive(GameObject& object) {
  if (!object.parent()) object.keep_alive();
}

}  // namespace furrow::game
