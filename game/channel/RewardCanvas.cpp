// The publisher's reward canvas: opens, animates and closes its reward panels.
#include "game/channel/RewardCanvas.hpp"

#include "game/channel/Constant.hpp"
#include "game/channel/RewardController.hpp"
#include "game/channel/RewardPanel.hpp"

namespace furrow::game {

void RewardCanvas::describe(ClassInfo<RewardCanvas>& c) {
  c.field("rewardPanels", &RewardCanvas::rewardPanels)
      .field("rewardPanel", &RewardCanvas::rewardPanel)
      .operation("ShowThisRewardPanel", &RewardCanvas::ShowThisRewardPanel)
      .operation("OnCloseBtnClick", &RewardCanvas::OnCloseBtnClick)
      .operation("OnGetRewardBtnClick", &RewardCanvas::OnGetRewardBtnClick)
      .operation("OnDoubleRewardBtnClick", &RewardCanvas::OnDoubleRewardBtnClick);
}

void RewardCanvas::on_create() {
  rewardPanel = owner().child("RewardPanel");
  // Opening and closing a panel both use rewardPanel without a check, so the canvas needs this
  // child.
  if (!rewardPanel) {
    runtime().log().error("未找到指定对象，无法初始化");
    return;
  }
  rewardPanel->set_active(false);
  for (const auto& panel : rewardPanels) panel->set_active(false);
}

void RewardCanvas::ShowThisRewardPanel(std::string name) {
  if (rewardPanels.empty()) {
    runtime().log().error("未找到指定对象，请添加后再试");
    return;
  }
  // A new opening replaces one still running, so two animations never fight over a scale.
  stop_sequences();
  // A name that matches no panel hides them all and starts no animation.
  for (const auto& panel : rewardPanels) {
    if (panel->name() == name) {
      start_sequence(open_panel(panel));
    } else {
      panel->set_active(false);
    }
  }
}

// Runs in real time, so a panel opens while the game is paused.
Sequence RewardCanvas::open_panel(ObjectRef panel) {
  rewardPanel->set_active(true);
  // Without animation the panel appears at whatever scale it already has.
  if (!RewardController::Instance->isShowAni) {
    panel->set_active(true);
    co_return;
  }
  // The small scale is set before activation so that the panel is not first seen at full size.
  panel->set_local_scale({0.1f, 0.1f, 1});
  panel->set_active(true);
  // Overshoots, then settles: from 0.1, fifteen steps of 0.075 reach about 1.225, and five steps
  // of 0.05 bring it back to about 0.975, where it rests.
  while (panel->local_scale().x < 1.2f) {
    co_await real_seconds(0.01);
    panel->set_local_scale(panel->local_scale() + glm::vec3(0.075f, 0.075f, 0));
  }
  while (panel->local_scale().x > 1.0f) {
    co_await real_seconds(0.01);
    panel->set_local_scale(panel->local_scale() - glm::vec3(0.05f, 0.05f, 0));
  }
}

void RewardCanvas::OnCloseBtnClick(std::string panel) {
  close_panel(panel_named(panel));
}

void RewardCanvas::OnGetRewardBtnClick(std::string panel) {
  reward_after_close(panel, "领取奖励");
}

void RewardCanvas::OnDoubleRewardBtnClick(std::string panel) {
  reward_after_close(panel, "领取双倍奖励");
}

// Shared by the close button and both reward buttons. The host hears the state when isChangeState
// is set, while the native icon is closed in either case.
void RewardCanvas::close_panel(RewardPanel& panel) {
  panel.owner().set_active(false);
  rewardPanel->set_active(false);
  if (panel.isChangeState) Constant::instance->changeState(panel.panelState);
  Constant::instance->closeNativeIcon();
}

// The panel's state is taken at the click: the reward may come long after, from the host.
void RewardCanvas::reward_after_close(const std::string& panel, std::string first_line) {
  // The lookup comes first, so an unknown name throws before anything is closed or a video is
  // requested.
  RewardPanel& closed = panel_named(panel);
  int state = closed.panelState;
  close_panel(closed);
  // The callback owns copies of the line and the state and refers to neither canvas nor panel, so
  // it can run after both are gone. States other than 1 and 2 log just the first line.
  Constant::instance->openVideo([first_line = std::move(first_line), state] {
    runtime().log().info(first_line);
    if (state == 1) runtime().log().info("111");
    if (state == 2) runtime().log().info("222");
  });
}

// Takes the first panel with that object name, so names should be unique within a canvas. The
// object found must also carry a RewardPanel component.
RewardPanel& RewardCanvas::panel_named(const std::string& name) const {
  for (const auto& panel : rewardPanels) {
    if (panel->name() == name) return panel->require<RewardPanel>();
  }
  throw MissingReference("no reward panel named '" + name + "' on " + owner().path());
}

}  // namespace furrow::game
