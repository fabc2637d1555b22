#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// A pop-up reward panel: shows its close button only after a delay, and tells the host its
// state when it closes.
class RewardPanel : public Behaviour {
  FURROW_COMPONENT(RewardPanel)
 public:
  int panelState = 1;  // reported with "changeState" on close
  bool isChangeState = true;
  ObjectRef closeBtn;   // the child "CloseBtn" when not set
  float delayTime = 3;  // real seconds before the close button shows

  static void describe(ClassInfo<RewardPanel>& c);
  void on_enable() override;

 private:
  Sequence show_close_button();
};

}  // namespace furrow::game
