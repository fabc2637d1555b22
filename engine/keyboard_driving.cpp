/*
 * Turns held keys into driving values on input: one signed axis for throttle, one for steering and
 * an on-off brake.
 */
#include "engine/keyboard_driving.hpp"

#include "engine/ui/input.hpp"

namespace furrow {

namespace {

float key_axis(const Input& keys, const char* plus, const char* plus_alt, const char* minus,
               const char* minus_alt) {
  float value = 0;
  // Holding both keys of one side counts once, and opposite sides cancel to 0.
  if (keys.key_held(plus) || keys.key_held(plus_alt)) value += 1;
  if (keys.key_held(minus) || keys.key_held(minus_alt)) value -= 1;
  return value;
}

}  // namespace

void KeyboardDriving::on_input() {
  set_values({key_axis(keys_, "Up", "W", "Down", "S"), key_axis(keys_, "Right", "D", "Left", "A"),
              keys_.key_held("Space") ? 1.0f : 0.0f});
}

}  // namespace furrow
