#include "game/missions/passenger/dieanim.hpp"

#include "engine/render/animation.hpp"

namespace furrow::game {

// Every hit schedules its own removal; the first one due takes the character away.
void dieanim::on_collision(ObjectRef other) {
  if (other->tag() != "Truck") return;
  runtime().log().info("yesssssssssssssssssss");
  owner().require<Animation>().play("Daying_on_belt");
  runtime().destroy(object(), removal_delay);
}

}  // namespace furrow::game
