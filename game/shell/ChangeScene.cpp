/*
 * Passes number to the shared RewardController on every enable, so Instance must be set by then.
 */
#include "game/shell/ChangeScene.hpp"

#include "game/channel/RewardController.hpp"

namespace furrow::game {

void ChangeScene::describe(ClassInfo<ChangeScene>& c) {
  c.field("number", &ChangeScene::number);
}

void ChangeScene::on_enable() {
  RewardController::Instance->ChangeThePanelState(number);
}

}  // namespace furrow::game
