/*
 * Each button's listener starts the shared cool-down and disables the group; on_frame counts it
 * down and enables the group again.
 */
#include "game/shell/RewardBtn.hpp"

namespace furrow::game {

namespace {

constexpr double cool_down_seconds = 30;

}  // namespace

void RewardBtn::describe(ClassInfo<RewardBtn>& c) {
  c.field("btns", &RewardBtn::btns)
      .field("time", &RewardBtn::time)
      .field("isShow", &RewardBtn::isShow);
  c.operation("BtnTimeCloss", &RewardBtn::BtnTimeCloss);
}

void RewardBtn::on_start() {
  const Ref<RewardBtn> self(*this);
  for (const Ref<Button>& button : btns) {
    button->add_listener([self] {
      self->isShow = true;
      self->set_usable(false);
    });
  }
}

// Scaled time: the cool-down stands still while the game is paused.
void RewardBtn::on_frame() {
  if (!isShow) return;
  // Accumulates only while isShow is set. Any overshoot past 30 is dropped by the reset to zero,
  // so each cool-down starts afresh.
  time += runtime().time().delta;
  if (time < cool_down_seconds) return;
  isShow = false;
  BtnTimeCloss();
  time = 0;
}

void RewardBtn::BtnTimeCloss() {
  set_usable(true);
}

void RewardBtn::set_usable(bool usable) {
  for (const Ref<Button>& button : btns) button->set_interactable(usable);
}

}  // namespace furrow::game
