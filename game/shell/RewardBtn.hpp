#pragma once

#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/canvas.hpp"

namespace furrow::game {

// A cool-down guard: pressing any button of the group makes all of them unusable for 30 s of
// game time.
class RewardBtn : public Behaviour {
  FURROW_COMPONENT(RewardBtn)
 public:
  std::vector<Ref<Button>> btns;  // the guarded group
  double time = 0;                // cool-down elapsed, s of scaled time
  bool isShow = false;            // true while the cool-down runs

  static void describe(ClassInfo<RewardBtn>& c);
  void on_start() override;
  void on_frame() override;

  void BtnTimeCloss();

 private:
  void set_usable(bool usable);
};

}  // namespace furrow::game
