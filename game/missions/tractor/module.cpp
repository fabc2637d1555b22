/*
 * Adds the twenty tractor mission component types to the registry that the caller passes in. Each
 * add call names its class as a template argument, which is why every component header is included
 * above. A new component needs both its header and one add line here; without that line this
 * function leaves the type out of the registry.
 */
#include "engine/data/registry.hpp"
#include "game/missions/tractor/Field.hpp"
#include "game/missions/tractor/Fountain_Move.hpp"
#include "game/missions/tractor/GamePlayTractor.hpp"
#include "game/missions/tractor/GasButton.hpp"
#include "game/missions/tractor/GreenCubeDetect.hpp"
#include "game/missions/tractor/Harvest.hpp"
#include "game/missions/tractor/LandCultivateByIn.hpp"
#include "game/missions/tractor/LevelCompleteTractor.hpp"
#include "game/missions/tractor/MissionFieldLook.hpp"
#include "game/missions/tractor/MissionGuide.hpp"
#include "game/missions/tractor/MissionOnly.hpp"
#include "game/missions/tractor/SoilPainter.hpp"
#include "game/missions/tractor/Spray.hpp"
#include "game/missions/tractor/TerrainTextureChanger.hpp"
#include "game/missions/tractor/TimerTest.hpp"
#include "game/missions/tractor/TractorAttach.hpp"
#include "game/missions/tractor/WateringGauge.hpp"
#include "game/missions/tractor/field_texture_change.hpp"
#include "game/missions/tractor/timerClass.hpp"
#include "game/missions/tractor/wheetload.hpp"

namespace furrow::game {

// Holds no state of its own and works only on the given registry. The list does not follow the
// alphabetical order of the headers, so compare by name when checking that a type is present.
void register_tractor_types(Registry& registry) {
  registry.add<Field>();
  registry.add<GasButton>();
  registry.add<GreenCubeDetect>();
  registry.add<LandCultivateByIn>();
  registry.add<LevelCompleteTractor>();
  registry.add<TerrainTextureChanger>();
  registry.add<TractorAttach>();
  registry.add<field_texture_change>();
  registry.add<Fountain_Move>();
  registry.add<Spray>();
  registry.add<WateringGauge>();
  registry.add<Harvest>();
  registry.add<wheetload>();
  registry.add<GamePlayTractor>();
  registry.add<TimerTest>();
  registry.add<timerClass>();
  registry.add<MissionGuide>();
  registry.add<SoilPainter>();
  registry.add<MissionOnly>();
  registry.add<MissionFieldLook>();
}

}  // namespace furrow::game
