#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow {

void register_render_types(Registry& registry) { (void)registry; }

void install_render_systems(Runtime& runtime) { (void)runtime; }

}  // namespace furrow
