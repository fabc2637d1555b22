/*
 * Spins a pickup and, on contact with an object tagged Player, plays its sound, adds to the shared
 * power and destroys powerrr. addpower raises the same total without a collision.
 */
#include "game/vehicle/Powerup.hpp"

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/ui/gui.hpp"

namespace furrow::game {

int Powerup::power = 0;

void Powerup::describe(ClassInfo<Powerup>& c) {
  c.field("speed", &Powerup::speed)
      .field("powersound", &Powerup::powersound)
      .field("powerrr", &Powerup::powerrr);
  c.operation("addpower", &Powerup::addpower);
  c.static_value("power", &Powerup::power);
}

void Powerup::on_frame() {
  // With speed 60 and a frame of 0.02 s this is 10 * 60 * 0.02 = 12 degrees.
  const float degrees = 10 * speed * static_cast<float>(runtime().time().delta);
  const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
  // Multiplied from the left, so the turn is about the fixed Y axis even when the object is
  // tilted.
  owner().set_rotation(turn * owner().rotation());
}

void Powerup::on_collision(ObjectRef other) {
  if (!other->has_tag("Player")) return;
  owner().require<AudioSource>().play_one_shot(powersound);
  power += collected_power;
  runtime().destroy(powerrr->ref());
}

void Powerup::on_gui() {
  runtime().system<Gui>().label(label_rect, power_text(power));
}

void Powerup::addpower() {
  power += bonus_power;
}

std::string Powerup::power_text(int value) {
  return "Engin Power : " + std::to_string(value) + " %";
}

}  // namespace furrow::game
