/*
 * Loads the named scene on request, first setting the time scale to 1 so that a pause does not
 * outlast the menu.
 */
#include "engine/ui/scene_link.hpp"

#include "engine/core/runtime.hpp"

namespace furrow {

void SceneLink::describe(ClassInfo<SceneLink>& c) {
  c.field("scene", &SceneLink::scene_).operation("Load", &SceneLink::load);
}

void SceneLink::load() {
  runtime().set_time_scale(1);
  runtime().load_scene(scene_);
}

}  // namespace furrow
