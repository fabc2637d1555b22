#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/canvas.hpp"

namespace furrow::game {

// A coin button: a watched video pays 1000 coins; its first child's label shows the balance.
class RewardMyScripts : public Behaviour {
  FURROW_COMPONENT(RewardMyScripts)
 public:
  Ref<Button> coinsBtn;   // taken at creation from this object
  Ref<Label> coinsMoney;  // taken at creation from the first child

  static void describe(ClassInfo<RewardMyScripts>& c);
  void on_create() override;
  void on_start() override;
  void on_frame() override;
};

}  // namespace furrow::game
