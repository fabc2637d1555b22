#include "game/shell/RewardMyScripts.hpp"

#include <limits>

#include "engine/store/profile_store.hpp"
#include "game/channel/Constant.hpp"

namespace furrow::game {

namespace {

constexpr int video_reward = 1000;

// The balance is held at the largest stored number rather than wrapping negative.
void pay_video_reward() {
  ProfileStore& store = runtime().store();
  const int coins = store.read_int("coins");
  const int limit = std::numeric_limits<int>::max();
  store.write_int("coins", coins > limit - video_reward ? limit : coins + video_reward);
}

}  // namespace

void RewardMyScripts::describe(ClassInfo<RewardMyScripts>& c) {
  c.field("coinsBtn", &RewardMyScripts::coinsBtn).field("coinsMoney", &RewardMyScripts::coinsMoney);
}

void RewardMyScripts::on_create() {
  coinsBtn = owner().ref_to<Button>();
  if (owner().children().empty()) throw MissingReference("no child on " + owner().path());
  coinsMoney = owner().children().front()->ref_to<Label>();
}

// Channels without rewarded videos ignore the press.
void RewardMyScripts::on_start() {
  coinsBtn->add_listener([] {
    Constant& bridge = Constant::instance.get();
    if (!bridge.getReward()) return;
    bridge.openVideo(pay_video_reward);
  });
}

void RewardMyScripts::on_frame() {
  coinsMoney->set_text(std::to_string(runtime().store().read_int("coins")));
}

}  // namespace furrow::game
