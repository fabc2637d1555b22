#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// The host's callback receiver: the host names its object to report a watched rewarded video.
class RewardNode : public Behaviour {
  FURROW_COMPONENT(RewardNode)
 public:
  static void describe(ClassInfo<RewardNode>& c);
  void on_start() override;

  // The video was watched to the end: runs the bridge's pending reward action (it stays pending).
  void RewardSuccess();
};

// Marks `object` to survive scene loads; only a root object can, so a child is left as it is.
void keep_root_alive(GameObject& object);

}  // namespace furrow::game
