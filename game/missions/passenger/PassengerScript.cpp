#include "game/missions/passenger/PassengerScript.hpp"

#include <glm/glm.hpp>

#include "engine/physics/rigidbody.hpp"
#include "engine/render/animation.hpp"

namespace furrow::game {

void PassengerScript::describe(ClassInfo<PassengerScript>& c) {
  c.field("bus", &PassengerScript::bus)
      .field("busDoor", &PassengerScript::busDoor)
      .field("moveToward", &PassengerScript::moveToward)
      .field("speedMoving", &PassengerScript::speedMoving)
      .field("inBus", &PassengerScript::inBus)
      .field("Gender", &PassengerScript::Gender);
}

// Runs the first time the walker runs enabled, so the door is chosen where the vehicle stands
// when the stop releases the walker. A tie goes to door 1.
void PassengerScript::on_start() {
  if (!bus) bus = runtime().find_with_tag("Player");
  if (!busDoor.at(0)) busDoor.at(0) = runtime().find("Door1");
  if (!busDoor.at(1)) busDoor.at(1) = runtime().find("Door2");
  glm::vec3 here = owner().position();
  float to_door0 = glm::distance(here, busDoor.at(0)->position());
  float to_door1 = glm::distance(here, busDoor.at(1)->position());
  moveToward = to_door1 <= to_door0 ? 1 : 0;
}

// Doors are read anew each frame, so a walker follows its door when the vehicle moves.
void PassengerScript::on_frame() {
  GameObject& door = busDoor.at(moveToward).get();
  float distance = glm::distance(owner().position(), door.position());
  if (!inBus && distance > boarding_distance) {
    walk(door);
  } else if (!inBus) {
    board();
  } else {
    play_walk_clip();
  }
}

void PassengerScript::walk(GameObject& door) {
  GameObject& self = owner();
  float step = speedMoving * static_cast<float>(runtime().time().delta);
  self.set_position(move_towards(self.position(), door.position(), step));
  play_walk_clip();
  self.look_at(door.position(), glm::vec3(0, 1, 0));
  auto& body = bus->require<Rigidbody>();
  body.set_velocity({0, body.velocity().y, 0});
}

// A missing vehicle ends boarding after `inBus`: the walker then stays where it is, walking.
void PassengerScript::board() {
  inBus = true;
  GameObject& vehicle = bus.get();
  runtime().set_parent(owner(), vehicle.ref(), true);
  owner().set_active(false);
}

void PassengerScript::play_walk_clip() {
  const char* clip = Gender == gender::Female ? "walk" : "maleWalk";
  auto& player = owner().require<Animation>();
  if (!player.is_playing(clip)) player.play(clip);
}

}  // namespace furrow::game
