#pragma once

#include <optional>
#include <string>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

class RewardCanvas;

// Routes the game's panel-state changes to the host or to the publisher's reward panels, and
// holds the switches the reward panels read. Its children are the two reward canvases.
class RewardController : public Behaviour {
  FURROW_COMPONENT(RewardController)
 public:
  static Ref<RewardController> Instance;  // the controller callers use

  bool isPortrait = true;
  bool isShowAni = true;
  bool isDelayShows = true;
  bool isReward = false;  // the reward query's answer when the controller started
  bool isShowNativeIcon = true;
  Ref<RewardCanvas> currentCanvas;

  static void describe(ClassInfo<RewardController>& c);
  void on_create() override;
  void on_start() override;

  // Reports `state` to the host, or opens the reward panel named `rewardPanel` instead.
  void ChangeThePanelState(int state, std::optional<std::string> rewardPanel = std::nullopt);
  // The button form: a state without a panel name.
  void change_panel_state(int state) { ChangeThePanelState(state); }

 private:
  void choose_canvas();
};

}  // namespace furrow::game
