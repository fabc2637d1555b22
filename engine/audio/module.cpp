#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow {

void register_audio_types(Registry& registry) { (void)registry; }

void install_audio_systems(Runtime& runtime) { (void)runtime; }

}  // namespace furrow
