#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/canvas.hpp"

namespace furrow::game {

// The tractor offer panel: a video button per locked tractor (green, blue, orange), and a
// yes/no question whose yes leads to the main menu's garage.
class RewardCar : public Behaviour {
  FURROW_COMPONENT(RewardCar)
 public:
  enum class Offer { green, blue, orange };

  Ref<Button> greenBtn;  // taken at creation from the first three children
  Ref<Button> buleBtn;
  Ref<Button> orangeBtn;
  Ref<Label> unlcokText;
  ObjectRef bg;  // the offer panel's backdrop
  Ref<Button> yesBtn;
  Ref<Button> noBtn;

  static void describe(ClassInfo<RewardCar>& c);
  void on_create() override;
  void on_start() override;

 private:
  struct OfferRow;
  static const OfferRow& row_of(Offer offer);

  void hide_unlocked_offers();
  void attach_actions();
  void show_unlocked(Offer offer);
  void close_prompt();
};

}  // namespace furrow::game
