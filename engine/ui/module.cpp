#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow {

void register_ui_types(Registry& registry) { (void)registry; }

void install_ui_systems(Runtime& runtime) { (void)runtime; }

}  // namespace furrow
