#pragma once

#include "game/missions/tractor/Fountain_Move.hpp"

namespace furrow::game {

// On a vehicle that sprays or waters without a gauge: the button shows inside the field and
// starts the effect; leaving the field stops it.
class Spray : public Behaviour {
  FURROW_COMPONENT(Spray)
 public:
  static constexpr WateringRules rules{.clears_at_start = false,
                                       .gauge_only_in_field = false,
                                       .logs_pani_off = false,
                                       .press_clears_stop = false,
                                       .logs_press = true,
                                       .flow_marks_q4bol = false,
                                       .logs_stop = false};

  ObjectRef foutain;          // the spray (or water) effect
  ObjectRef CultivateButton;  // the spray button
  ObjectRef Arrow;            // guide arrow to the field
  ObjectRef cube;             // marker hidden on a "g" contact

  static void describe(ClassInfo<Spray>& c);
  void on_trigger(ObjectRef other) override;

  void Watering();

 private:
  WateringFamily family();
};

}  // namespace furrow::game
