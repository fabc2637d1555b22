/*
 * Maps voice ids to SDL2_mixer channels and keeps each voice's own volume, so a new listener
 * volume can be applied to channels already in use. The game's pause and the application's
 * suspension are separate flags combined by silent(), and a change of either pauses or resumes the
 * channels only when the combined state changes. Sounds are loaded on first use and kept until
 * destruction.
 */
#include "engine/audio/mixer_audio.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/core/log.hpp"

namespace furrow {

namespace {

constexpr int mixer_channels = 32;

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  // No device listed: skip opening one, which would only fill standard error with the sound
  // library's complaints. A driver that cannot list its devices answers -1 and is tried.
  if (SDL_GetNumAudioDevices(0) == 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(mixer_channels);
  return std::unique_ptr<MixerAudio>(new MixerAudio());
}

MixerAudio::~MixerAudio() {
  // Playback stops before the chunks are freed, since the channels play straight from their
  // memory.
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunk(const AudioClip& clip) {
  auto key = clip.file.string();
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
  Mix_Chunk* loaded = Mix_LoadWAV(key.c_str());
  if (!loaded) log().error("sound " + clip.name + " cannot be read: " + Mix_GetError());
  // A failed load is kept as null, so its error is logged once per file and later starts just stay
  // silent.
  chunks_.emplace(key, loaded);
  return loaded;
}

void MixerAudio::apply_volume(int channel) {
  float volume = channels_[channel].volume * listener_volume_;
  // Adding 0.5 rounds to the nearest step of the mixer's 0 to 128 range: a volume of 0.7 gives
  // 89.6, set as 90.
  Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
}

void MixerAudio::start(VoiceId voice, const AudioClip& clip, float volume, bool loop) {
  Mix_Chunk* sound = chunk(clip);
  if (!sound) return;
  int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
  if (channel < 0) return;  // every channel busy: this voice stays silent
  // Replaces any entry left by a sound that ended by itself on this channel, so a late stop() for
  // that voice cannot halt the new one.
  channels_[channel] = Playing{voice, volume};
  apply_volume(channel);
  // Mix_Pause(-1) reached only the channels playing at that moment, so one started during a hold
  // has to be paused by itself.
  if (silent()) Mix_Pause(channel);
}

void MixerAudio::stop(VoiceId voice) {
  for (auto it = channels_.begin(); it != channels_.end(); ++it) {
    if (it->second.voice != voice) continue;
    Mix_HaltChannel(it->first);
    channels_.erase(it);
    return;
  }
}

void MixerAudio::set_listener(bool paused, float volume) {
  listener_volume_ = volume;
  for (const auto& [channel, playing] : channels_) apply_volume(channel);
  bool was_silent = silent();
  paused_ = paused;
  apply_pause(was_silent);
}

void MixerAudio::suspend(bool suspended) {
  bool was_silent = silent();
  suspended_ = suspended;
  apply_pause(was_silent);
}

// Callers read silent() before changing their flag and pass it in. If the game is paused,
// suspending and returning leaves silent() true throughout, so nothing resumes.
void MixerAudio::apply_pause(bool was_silent) {
  if (silent() == was_silent) return;
  if (silent()) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

}  // namespace furrow
