// Panel-state routing between the host and the publisher's reward panels.
#include "game/channel/RewardController.hpp"

#include "game/channel/Constant.hpp"
#include "game/channel/RewardCanvas.hpp"
#include "game/channel/RewardNode.hpp"

namespace furrow::game {

Ref<RewardController> RewardController::Instance;

void RewardController::describe(ClassInfo<RewardController>& c) {
  c.field("isPortrait", &RewardController::isPortrait)
      .field("isShowAni", &RewardController::isShowAni)
      .field("isDelayShows", &RewardController::isDelayShows)
      .field("isReward", &RewardController::isReward)
      .field("isShowNativeIcon", &RewardController::isShowNativeIcon)
      .field("currentCanvas", &RewardController::currentCanvas)
      .operation("ChangeThePanelState", &RewardController::change_panel_state)
      .static_value("Instance", &RewardController::Instance);
}

void RewardController::on_create() {
  // The controller created last becomes the one callers reach.
  Instance = Ref<RewardController>(*this);
  keep_root_alive(owner());
}

void RewardController::on_start() {
  choose_canvas();
  // Until this runs isReward is false, so earlier state changes go straight to the host.
  isReward = Constant::instance->getReward();
}

// Shows the canvas of the chosen orientation and hides the other.
void RewardController::choose_canvas() {
  ObjectRef portrait = owner().child("RewardCanvas_Portrait");
  ObjectRef landscape = owner().child("RewardCanvas_Landscape");
  // Both children are required although one is shown. If either is missing, neither is switched
  // and currentCanvas is left as it was.
  if (!portrait || !landscape) {
    runtime().log().error("未找到指定 Canvas ");
    return;
  }
  ObjectRef chosen = isPortrait ? portrait : landscape;
  ObjectRef other = isPortrait ? landscape : portrait;
  chosen->set_active(true);
  other->set_active(false);
  currentCanvas = chosen->ref_to<RewardCanvas>();
}

void RewardController::ChangeThePanelState(int state, std::optional<std::string> rewardPanel) {
  Constant& bridge = *Constant::instance;
  // Reward panels need both the reward switch and a panel name, so the button form, which passes
  // no name, ends here.
  if (!isReward || !rewardPanel) {
    bridge.changeState(state);
    return;
  }
  std::string channel = bridge.getChannel();
  // On "vivo" state 1 goes to the host even when a panel is named, while state 2 there still opens
  // its panel.
  if (state == 1 && channel == "vivo") {
    bridge.changeState(1);
    return;
  }
  // The state is not reported on this path. The host hears from the panel when it closes, and then
  // gets the panel's own panelState, not this argument.
  currentCanvas->ShowThisRewardPanel(*rewardPanel);
  bridge.openNativeIcon();
}

}  // namespace furrow::game
