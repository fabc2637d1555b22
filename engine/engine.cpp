#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow {

// The engine's own component classes, known to every scene file.
void register_engine_types(Registry& registry) { (void)registry; }

void install_engine_systems(Runtime& runtime) { (void)runtime; }

}  // namespace furrow
