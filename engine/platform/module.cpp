#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow {

void register_platform_types(Registry& registry) { (void)registry; }

void install_platform_systems(Runtime& runtime) { (void)runtime; }

}  // namespace furrow
