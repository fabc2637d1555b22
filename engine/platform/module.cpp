/*
 * Connects the platform layer to the runtime by installing a Platform system; it registers no
 * types.
 */
#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"
#include "engine/platform/platform.hpp"

namespace furrow {

void register_platform_types(Registry& registry) {
  (void)registry;
}

void install_platform_systems(Runtime& runtime) {
  runtime.install(std::make_unique<Platform>(runtime));
}

}  // namespace furrow
