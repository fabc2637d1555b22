/*
 * Connects rendering to the engine: one function adds the component types to a registry, the other
 * installs a Rendering system which, given no back end here, starts on the headless one.
 */
#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"
#include "engine/render/animation.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/model.hpp"
#include "engine/render/rendering.hpp"
#include "engine/render/screen_effects.hpp"
#include "engine/render/terrain.hpp"

namespace furrow {

void register_render_types(Registry& registry) {
  registry.add<MeshRenderer>();
  registry.add<Camera>();
  registry.add<Terrain>();
  registry.add<Animation>();
  registry.add<Animator>();
  registry.add<Model>();
  registry.add<ScreenEffect>();
}

void install_render_systems(Runtime& runtime) {
  runtime.install(std::make_unique<Rendering>(runtime));
}

}  // namespace furrow
