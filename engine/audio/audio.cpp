/*
 * Keeps the game's own account of which voices are sounding, timed by clip length and real time,
 * and passes starts and stops on to a replaceable back end. A new voice gets a fresh id, is
 * entered in the table and is then sent to the back end; it leaves both through finish(), whether
 * it was stopped or ran out. Queries read the table alone, so their answers do not depend on the
 * back end.
 */
#include "engine/audio/audio.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/clip_length.hpp"
#include "engine/core/game_object.hpp"

namespace furrow {

void HeadlessAudio::start(VoiceId voice, const AudioClip& clip, float volume, bool loop) {
  voices_[voice] = Voice{clip.name, volume, loop};
}

void HeadlessAudio::set_listener(bool paused, float volume) {
  paused_ = paused;
  volume_ = volume;
}

Audio::Audio(const Time& time, std::unique_ptr<AudioBackend> backend)
    : time_(time), backend_(backend ? std::move(backend) : std::make_unique<HeadlessAudio>()) {}

// Voices started earlier are not replayed on the new back end, though they stay in the table and
// go on counting down.
void Audio::set_backend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<HeadlessAudio>();
  backend_->set_listener(paused_, volume_);
}

void Audio::set_paused(bool paused) {
  paused_ = paused;
  backend_->set_listener(paused_, volume_);
}

void Audio::set_volume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->set_listener(paused_, volume_);
}

VoiceId Audio::start(AudioSource& source, const ClipRef& clip, float volume_scale, bool loop,
                     bool one_shot) {
  float volume = source.volume() * volume_scale;
  // The request is recorded even when it cannot be heard; `audible` is also false when the
  // source's volume times the scale is 0.
  played_.push_back(PlayedClip{clip->name, source.owner().path(), Ref<AudioSource>(source),
                               one_shot, !paused_ && volume_ > 0 && volume > 0, time_.frame});
  // Ids begin at 1 and are not reused, which leaves 0 free for a source to mean "no voice".
  VoiceId id = next_voice_++;
  voices_[id] = Voice{source.id(), length_of(*clip), loop};
  backend_->start(id, *clip, volume, loop);
  return id;
}

void Audio::stop(VoiceId voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) finish(it);
}

void Audio::stop_all(const AudioSource& source) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    // Taken before finish(), which erases the entry and so invalidates `it`.
    auto next = std::next(it);
    if (it->second.source == source.id()) finish(it);
    it = next;
  }
}

bool Audio::is_playing(VoiceId voice) const {
  return voices_.count(voice) > 0;
}

bool Audio::any_playing(const AudioSource& source) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const auto& voice) { return voice.second.source == source.id(); });
}

void Audio::on_input() {
  if (paused_) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    auto next = std::next(it);
    Voice& voice = it->second;
    if (!voice.loop) {
      // A clip of 0.05 s under real steps of 0.02 s has 0.03, 0.01 and then -0.01 left, so it ends
      // on the third call.
      voice.remaining -= time_.real_delta;
      if (voice.remaining <= 0) finish(it);
    }
    it = next;
  }
}

// A clip whose length cannot be read counts as over at the next frame.
double Audio::length_of(const AudioClip& clip) {
  if (auto it = lengths_.find(clip.name); it != lengths_.end()) return it->second;
  // A failed reading is cached as 0 too, so each clip name has its file read once.
  double seconds = clip_seconds(clip.file).value_or(0);
  lengths_.emplace(clip.name, seconds);
  return seconds;
}

void Audio::finish(std::map<VoiceId, Voice>::iterator voice) {
  backend_->stop(voice->first);
  voices_.erase(voice);
}

}  // namespace furrow
