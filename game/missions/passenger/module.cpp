/*
 * Adds the passenger mission's component types to the registry it is given, one call per concrete
 * type. The shared stop_trigger base is not added itself; only the route classes built on it are.
 */
#include "engine/data/registry.hpp"
#include "game/missions/passenger/ArrowMovement.hpp"
#include "game/missions/passenger/BusDoors.hpp"
#include "game/missions/passenger/LevelComplete.hpp"
#include "game/missions/passenger/LevelFailed.hpp"
#include "game/missions/passenger/NewBehaviourScript.hpp"
#include "game/missions/passenger/NewBehaviourScript1.hpp"
#include "game/missions/passenger/NewBehaviourScript2.hpp"
#include "game/missions/passenger/PassengerScript.hpp"
#include "game/missions/passenger/PlayerCollision_1.hpp"
#include "game/missions/passenger/PlayerCollision_10.hpp"
#include "game/missions/passenger/PlayerCollision_2.hpp"
#include "game/missions/passenger/PlayerCollision_7.hpp"
#include "game/missions/passenger/PlayerCollision_8.hpp"
#include "game/missions/passenger/PlayerCollision_9.hpp"
#include "game/missions/passenger/PlyerCollision_6.hpp"
#include "game/missions/passenger/Radar_TUT.hpp"
#include "game/missions/passenger/arrows.hpp"
#include "game/missions/passenger/colldetection.hpp"
#include "game/missions/passenger/dieanim.hpp"

namespace furrow::game {

// A new component here needs both its include above and an add call below.
void register_passenger_types(Registry& registry) {
  registry.add<PassengerScript>();
  // The route triggers are added in route order, first to tenth, which their names hide:
  // NewBehaviourScript2 is the third route, NewBehaviourScript the fourth and NewBehaviourScript1
  // the fifth.
  registry.add<PlayerCollision_1>();
  registry.add<PlayerCollision_2>();
  registry.add<NewBehaviourScript2>();
  registry.add<NewBehaviourScript>();
  registry.add<NewBehaviourScript1>();
  registry.add<PlyerCollision_6>();
  registry.add<PlayerCollision_7>();
  registry.add<PlayerCollision_8>();
  registry.add<PlayerCollision_9>();
  registry.add<PlayerCollision_10>();
  // This is the counting trigger type; stop_trigger has a member of the same name that holds a
  // panel.
  registry.add<LevelComplete>();
  registry.add<LevelFailed>();
  registry.add<colldetection>();
  registry.add<dieanim>();
  registry.add<arrows>();
  registry.add<ArrowMovement>();
  registry.add<Radar_TUT>();
  registry.add<BusDoors>();
}

}  // namespace furrow::game
