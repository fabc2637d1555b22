#include "game/missions/tractor/GreenCubeDetect.hpp"

#include "engine/render/mesh_renderer.hpp"
#include "game/shell/MainMenu.hpp"

namespace furrow::game {

namespace {

bool is_arrival_mission(int mission) {
  return mission == 1 || mission == 3 || mission == 5 || mission == 7 || mission == 9;
}

}  // namespace

void GreenCubeDetect::describe(ClassInfo<GreenCubeDetect>& c) {
  c.field("LevelComp", &GreenCubeDetect::LevelComp);
}

// The cube object stays active, only its renderer goes; the time scale is left running.
void GreenCubeDetect::on_trigger(ObjectRef other) {
  if (other->tag() != "chassiss") return;
  owner().require<MeshRenderer>().set_enabled(false);
  if (is_arrival_mission(MainMenu::levelNo)) LevelComp->set_active(true);
}

}  // namespace furrow::game
