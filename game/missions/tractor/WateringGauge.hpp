#pragma once

#include "game/missions/tractor/Fountain_Move.hpp"

namespace furrow::game {

// A water gauge without completion: it shows only inside the field and fills while the water
// flows.
class WateringGauge : public Behaviour {
  FURROW_COMPONENT(WateringGauge)
 public:
  static constexpr WateringRules rules{.clears_at_start = false,
                                       .gauge_only_in_field = true,
                                       .logs_pani_off = false,
                                       .press_clears_stop = false,
                                       .logs_press = true,
                                       .flow_marks_q4bol = false,
                                       .logs_stop = true};

  bool pani = false;     // water is flowing
  bool panioff = false;  // stop requested; once set after leaving the field, never cleared
  Ref<Image> fiiler;     // the water gauge

  static void describe(ClassInfo<WateringGauge>& c);
  void on_trigger(ObjectRef other) override;
  void on_frame() override;

  void Watering();

 private:
  WateringFamily family();
};

}  // namespace furrow::game
