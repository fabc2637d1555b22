#include "engine/engine.hpp"

#include <memory>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"
#include "engine/keyboard_driving.hpp"
#include "engine/physics/driving.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/rendering.hpp"
#include "engine/ui/input.hpp"

namespace furrow {

namespace {

// Quality levels below this one draw no shadows (below the effects' level they draw no glow or
// reflection either, which the scenes' effect controllers switch).
constexpr int lowest_shadow_quality = 2;

}  // namespace

// Each engine folder registers its component classes and installs its systems.
void register_ui_types(Registry& registry);
void register_render_types(Registry& registry);
void register_audio_types(Registry& registry);
void register_physics_types(Registry& registry);
void register_platform_types(Registry& registry);
void install_ui_systems(Runtime& runtime);
void install_render_systems(Runtime& runtime);
void install_audio_systems(Runtime& runtime);
void install_physics_systems(Runtime& runtime);
void install_platform_systems(Runtime& runtime);

void register_engine_types(Registry& registry) {
  register_ui_types(registry);
  register_render_types(registry);
  register_audio_types(registry);
  register_physics_types(registry);
  register_platform_types(registry);
}

void install_engine(Runtime& runtime) {
  register_engine_types(registry());
  install_platform_systems(runtime);
  install_ui_systems(runtime);
  install_render_systems(runtime);
  install_audio_systems(runtime);
  install_physics_systems(runtime);
  runtime.system<VehicleInput>().replace(
      DriveSource::keyboard, std::make_unique<KeyboardDriving>(runtime.system<Input>()));
  const Platform& platform = runtime.system<Platform>();
  runtime.system<Rendering>().set_shadows_wanted(
      [&platform] { return platform.quality_level() >= lowest_shadow_quality; });
}

}  // namespace furrow
