/*
 * Adds the vehicle behaviour types to the registry that the caller passes in. The add template
 * needs each type's full definition, so a new behaviour needs both its include and its add line
 * here. CameraChange and Camera_change are two separate types with a header each, and both are
 * registered.
 */
#include "engine/data/registry.hpp"
#include "game/vehicle/BumpTextureTileAnimation.hpp"
#include "game/vehicle/CameraChange.hpp"
#include "game/vehicle/Camera_change.hpp"
#include "game/vehicle/Cameramove.hpp"
#include "game/vehicle/CarCamera.hpp"
#include "game/vehicle/EffectController.hpp"
#include "game/vehicle/ObjectUpDown.hpp"
#include "game/vehicle/Powerup.hpp"
#include "game/vehicle/Rotate.hpp"
#include "game/vehicle/Rotation.hpp"
#include "game/vehicle/SetSelectedCar.hpp"
#include "game/vehicle/blink.hpp"
#include "game/vehicle/controler.hpp"

namespace furrow::game {

void register_vehicle_types(Registry& registry) {
  registry.add<controler>();
  registry.add<CarCamera>();
  registry.add<Camera_change>();
  registry.add<CameraChange>();
  registry.add<Cameramove>();
  registry.add<Powerup>();
  registry.add<blink>();
  registry.add<BumpTextureTileAnimation>();
  registry.add<Rotate>();
  registry.add<Rotation>();
  registry.add<ObjectUpDown>();
  registry.add<EffectController>();
  registry.add<SetSelectedCar>();
}

}  // namespace furrow::game
