#pragma once

#include <string>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

class RewardPanel;

// A canvas of pop-up reward panels: opens one by name with a scale animation and closes it on
// its buttons. The buttons name their panel by its object name (one of `rewardPanels`).
class RewardCanvas : public Behaviour {
  FURROW_COMPONENT(RewardCanvas)
 public:
  std::vector<ObjectRef> rewardPanels;  // the panels of this canvas, found by object name
  ObjectRef rewardPanel;                // the child "RewardPanel", active while a panel is open

  static void describe(ClassInfo<RewardCanvas>& c);
  void on_create() override;

  // Opens the panel with that object name and hides the others.
  void ShowThisRewardPanel(std::string name);
  // Closes the named panel, reporting its state to the host.
  void OnCloseBtnClick(std::string panel);
  // Closes the named panel, then offers a rewarded video.
  void OnGetRewardBtnClick(std::string panel);
  void OnDoubleRewardBtnClick(std::string panel);

  void close_panel(RewardPanel& panel);

 private:
  RewardPanel& panel_named(const std::string& name) const;
  void reward_after_close(const std::string& panel, std::string first_line);
  Sequence open_panel(ObjectRef panel);
};

}  // namespace furrow::game
