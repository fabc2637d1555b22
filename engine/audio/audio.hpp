#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/system.hpp"
#include "engine/core/time.hpp"
#include "engine/data/assets.hpp"

namespace furrow {

class AudioSource;

using VoiceId = std::uint64_t;

// What makes the sound. The device back end plays voices; the headless one only keeps track.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void start(VoiceId voice, const AudioClip& clip, float volume, bool loop) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void set_listener(bool paused, float volume) = 0;
};

// The back end of machines without sound and of tests: it records what would be sounding.
class HeadlessAudio : public AudioBackend {
 public:
  struct Voice {
    std::string clip;
    float volume = 1;
    bool loop = false;
  };

  void start(VoiceId voice, const AudioClip& clip, float volume, bool loop) override;
  void stop(VoiceId voice) override { voices_.erase(voice); }
  void set_listener(bool paused, float volume) override;

  const std::map<VoiceId, Voice>& voices() const { return voices_; }
  bool paused() const { return paused_; }
  float volume() const { return volume_; }

 private:
  std::map<VoiceId, Voice> voices_;
  bool paused_ = false;
  float volume_ = 1;
};

// One clip the game asked to play, kept in order for tests and the scenario runner.
struct PlayedClip {
  std::string clip;
  std::string source;  // the object path of the source
  Ref<AudioSource> source_ref;
  bool one_shot = false;
  bool audible = true;  // false when the listener was paused or silent at the time
  std::uint64_t frame = 0;
};

// Sound for the whole game process: the listener's pause flag and volume (kept across scene
// loads), the voices of audio sources, and a record of every clip played.
class Audio : public System {
 public:
  explicit Audio(const Time& time, std::unique_ptr<AudioBackend> backend = nullptr);

  bool paused() const { return paused_; }
  void set_paused(bool paused);
  float volume() const { return volume_; }
  void set_volume(float volume);  // clamped to 0…1

  // Starts `clip` for `source` at the source's volume times `volume_scale`.
  VoiceId start(AudioSource& source, const ClipRef& clip, float volume_scale, bool loop,
                bool one_shot);
  void stop(VoiceId voice);
  void stop_all(const AudioSource& source);
  bool is_playing(VoiceId voice) const;
  bool any_playing(const AudioSource& source) const;

  const std::vector<PlayedClip>& played() const { return played_; }
  AudioBackend& backend() { return *backend_; }
  // Sounds new voices on another back end (null: the headless one), told the listener's state.
  void set_backend(std::unique_ptr<AudioBackend> backend);

  // Voices advance by the real step (sound is not slowed by the time scale) unless paused.
  void on_input() override;

 private:
  struct Voice {
    SlotId source;
    double remaining = 0;
    bool loop = false;
  };

  double length_of(const AudioClip& clip);
  void finish(std::map<VoiceId, Voice>::iterator voice);

  const Time& time_;
  std::unique_ptr<AudioBackend> backend_;
  bool paused_ = false;
  float volume_ = 1;
  VoiceId next_voice_ = 1;
  std::map<VoiceId, Voice> voices_;
  std::map<std::string, double, std::less<>> lengths_;
  std::vector<PlayedClip> played_;
};

}  // namespace furrow
