// A reward panel whose close button appears after a real-time delay.
#include "game/channel/RewardPanel.hpp"

#include "game/channel/RewardController.hpp"

namespace furrow::game {

void RewardPanel::describe(ClassInfo<RewardPanel>& c) {
  c.field("panelState", &RewardPanel::panelState)
      .field("isChangeState", &RewardPanel::isChangeState)
      .field("closeBtn", &RewardPanel::closeBtn)
      .field("delayTime", &RewardPanel::delayTime);
}

void RewardPanel::on_enable() {
  if (!closeBtn) closeBtn = owner().child("CloseBtn");
  if (!closeBtn) {
    runtime().log().error("未找到指定对象，请添加后再试");
    return;
  }
  start_sequence(show_close_button());
}

// Real time: the delay runs on while the game is paused behind the panel.
Sequence RewardPanel::show_close_button() {
  closeBtn->set_active(false);
  if (RewardController::Instance->isDelayShows) co_await real_seconds(delayTime);
  if (!RewardController::Instance->isShowAni) {
    closeBtn->set_active(true);
    co_return;
  }
  closeBtn->set_local_scale({0.1f, 0.1f, 1});
  closeBtn->set_active(true);
  while (closeBtn->local_scale().x < 1.0f) {
    co_await real_seconds(0.005);
    closeBtn->set_local_scale(closeBtn->local_scale() + glm::vec3(0.1f, 0.1f, 0));
  }
}

}  // namespace furrow::game
