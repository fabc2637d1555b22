/*
 * Pays coins for a watched video and keeps a label equal to the stored balance. The press only
 * requests the video; the payment runs as its callback.
 */
#include "game/shell/RewardMyScripts.hpp"

#include "engine/store/profile_store.hpp"
#include "game/channel/Constant.hpp"
#include "game/shell/profile_counters.hpp"
#include "game/shell/profile_keys.hpp"

namespace furrow::game {

namespace {

constexpr int video_reward = 1000;

// Captures no component, so paying needs nothing from the button that asked for the video.
void pay_video_reward() {
  add_coins(runtime().store(), video_reward);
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

// Reading the store on every frame also picks up coins earned or spent elsewhere.
void RewardMyScripts::on_frame() {
  coinsMoney->set_text(std::to_string(runtime().store().read_int(keys::coins)));
}

}  // namespace furrow::game
