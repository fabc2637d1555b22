#include "engine/engine.hpp"

#include <memory>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"
#include "engine/keyboard_driving.hpp"
#include "engine/physics/driving.hpp"
#include "engine/ui/input.hpp"

namespace furrow {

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
}

}  // namespace furrow
