#pragma once

#include <array>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// Which walk clip a passenger plays.
enum class gender { Male = 0, Female = 1 };

}  // namespace furrow::game

template <>
struct furrow::EnumNames<furrow::game::gender> {
  static constexpr std::array names = {"Male", "Female"};
};

namespace furrow::game {

// A passenger character: once enabled it walks straight to the nearer door of the vehicle,
// holding the vehicle still, and boards it within 2 m of that door.
class PassengerScript : public Behaviour {
  FURROW_COMPONENT(PassengerScript)
 public:
  static constexpr float boarding_distance = 2.0f;  // metres from the door

  ObjectRef bus;                      // the vehicle; the first active "Player" when unset
  std::vector<ObjectRef> busDoor{2};  // the two doors; "Door1" and "Door2" when unset
  int moveToward = 0;                 // index of the door walked to, chosen at start
  float speedMoving = 0;              // metres per second of game time
  bool inBus = false;                 // boarded; never set back
  gender Gender = gender::Male;       // "maleWalk" for Male, "walk" for Female

  static void describe(ClassInfo<PassengerScript>& c);
  void on_start() override;
  void on_frame() override;

 private:
  void walk(GameObject& door);
  void board();
  void play_walk_clip();
};

}  // namespace furrow::game
