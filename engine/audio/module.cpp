/*
 * Hooks audio into the engine: its component type goes into the registry, its system into the
 * runtime.
 */
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow {

void register_audio_types(Registry& registry) {
  registry.add<AudioSource>();
}

void install_audio_systems(Runtime& runtime) {
  runtime.install(std::make_unique<Audio>(runtime.time()));
}

}  // namespace furrow
