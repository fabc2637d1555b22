#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio.hpp"

struct Mix_Chunk;

namespace furrow {

// Plays voices on the sound device through SDL2_mixer: one mixer channel per voice, each at
// its voice's volume times the listener's, all paused with the listener.
class MixerAudio : public AudioBackend {
 public:
  // Opens the sound device; null when there is none (the game then runs silent).
  static std::unique_ptr<MixerAudio> open();
  ~MixerAudio() override;

  void start(VoiceId voice, const AudioClip& clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void set_listener(bool paused, float volume) override;
  // Holds every voice while the application is away (in the background, out of focus), apart
  // from the game's own pause: resuming leaves the voices the game paused paused.
  void suspend(bool suspended);

 private:
  bool silent() const { return paused_ || suspended_; }
  void apply_pause(bool was_silent);
  MixerAudio() = default;
  Mix_Chunk* chunk(const AudioClip& clip);
  void apply_volume(int channel);

  struct Playing {
    VoiceId voice = 0;
    float volume = 1;
  };
  std::map<std::string, Mix_Chunk*> chunks_;  // by file
  std::map<int, Playing> channels_;
  bool paused_ = false;
  bool suspended_ = false;
  float listener_volume_ = 1;
};

}  // namespace furrow
