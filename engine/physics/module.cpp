#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow {

void register_physics_types(Registry& registry) { (void)registry; }

void install_physics_systems(Runtime& runtime) { (void)runtime; }

}  // namespace furrow
