#pragma once

#include <array>
#include <string_view>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/canvas.hpp"

namespace furrow::game {

// What the members of the watering family (Fountain_Move, Spray, WateringGauge) do differently
// when they have the same parts; what a member has no field for it simply does not do.
struct WateringRules {
  bool clears_at_start;      // gauge fill 0 and field objects hidden when the scene starts
  bool gauge_only_in_field;  // the gauge image is enabled on "Cul", disabled on "Uncul"
  bool logs_pani_off;        // "pani off" on leaving the field
  bool press_clears_stop;    // Watering clears panioff
  bool logs_press;           // Watering logs "watering"
  bool flow_marks_q4bol;     // flowing water sets Fountain_Move::q4bol
  bool logs_stop;            // stopping the flow logs "ddddd" and the flow flag
};

// The fields of one member, by address; null where the member has no such field.
struct WateringParts {
  ObjectRef* effect = nullptr;
  Ref<Image>* gauge = nullptr;
  bool* flowing = nullptr;
  bool* stop_requested = nullptr;
  std::array<ObjectRef*, 4> field_objects{};
  ObjectRef* button = nullptr;
  ObjectRef* arrow = nullptr;
  ObjectRef* marker = nullptr;
  ObjectRef* complete_panel = nullptr;
};

// The one logic of the watering family, run on a member's parts by its rules.
class WateringFamily {
 public:
  static constexpr float fill_step = 0.0005f;  // per frame of flowing water, whatever the rate

  WateringFamily(const WateringParts& parts, const WateringRules& rules)
      : parts_(parts), rules_(rules) {}

  void start();
  void contact(std::string_view tag);
  void frame();
  void press();

 private:
  void enter_field();
  void leave_field();
  void flow();
  void complete_when_full();

  WateringParts parts_;
  const WateringRules& rules_;
};

// On the vehicle of the watering mission: the water button starts the water, a gauge fills while
// it flows inside the field, and a full gauge completes the mission.
class Fountain_Move : public Behaviour {
  FURROW_COMPONENT(Fountain_Move)
 public:
  static constexpr WateringRules rules{.clears_at_start = true,
                                       .gauge_only_in_field = false,
                                       .logs_pani_off = true,
                                       .press_clears_stop = true,
                                       .logs_press = false,
                                       .flow_marks_q4bol = true,
                                       .logs_stop = false};

  ObjectRef foutain;     // the water effect
  Ref<Image> fiiler;     // the water gauge
  bool pani = false;     // water is flowing
  bool panioff = false;  // stop requested on leaving the field
  ObjectRef cube1;       // field objects shown while the vehicle is in the field
  ObjectRef cube2;
  ObjectRef cube3;
  ObjectRef cube4;
  ObjectRef CultivateButton;  // the water button
  ObjectRef Arrow;            // guide arrow to the field
  ObjectRef cube;             // marker hidden on a "g" contact
  ObjectRef LC;               // the mission's complete panel

  // Set once water has flowed in this process; read by the mission controller, cleared by no code.
  static inline bool q4bol = false;

  static void describe(ClassInfo<Fountain_Move>& c);
  void on_start() override;
  void on_trigger(ObjectRef other) override;
  void on_frame() override;

  void Watering();

 private:
  WateringFamily family();
};

}  // namespace furrow::game
