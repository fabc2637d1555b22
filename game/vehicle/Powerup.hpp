#pragma once

#include <string>

#include "engine/core/runtime.hpp"
#include "engine/data/assets.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/layout.hpp"

namespace furrow::game {

// A spinning power pickup: the player's vehicle collects it on contact; every pickup draws the
// collected power as a percentage.
class Powerup : public Behaviour {
  FURROW_COMPONENT(Powerup)
 public:
  static constexpr Rect label_rect{0.2f, 0.01f, 0.3f, 0.3f};
  static constexpr int collected_power = 10;
  static constexpr int bonus_power = 5;

  static int power;  // collected power, percent; shared by every pickup for the whole process

  float speed = 60;    // spin rate: 10 × speed degrees per second
  ClipRef powersound;  // played by this object's audio source on collection
  ObjectRef powerrr;   // destroyed on collection

  static void describe(ClassInfo<Powerup>& c);
  void on_frame() override;
  void on_collision(ObjectRef other) override;
  void on_gui() override;

  void addpower();

  // The label's text for `value`.
  static std::string power_text(int value);
};

}  // namespace furrow::game
