/*
 * Turns a component's settings into voices of the shared Audio system, remembering the id of the
 * voice play() last started so that the next play() replaces it. One-shots leave no id behind, so
 * they can overlap, and stop() finds them by their source instead.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>

#include "engine/core/runtime.hpp"

namespace furrow {

namespace {

Audio& audio() {
  return runtime().system<Audio>();
}

}  // namespace

void AudioSource::describe(ClassInfo<AudioSource>& c) {
  c.field("clip", &AudioSource::clip_)
      .field("volume", &AudioSource::volume_)
      .field("loop", &AudioSource::loop_)
      .field("playOnAwake", &AudioSource::play_on_awake_)
      .operation("Play", &AudioSource::play)
      .operation("Stop", &AudioSource::stop);
}

void AudioSource::on_enable() {
  if (play_on_awake_ && clip_) play();
}

void AudioSource::play() {
  if (!clip_ || !is_active_and_enabled()) return;
  // The voice may have run out by now; Audio ignores an id it no longer holds.
  if (voice_) audio().stop(voice_);
  voice_ = audio().start(*this, clip_, 1, loop_, false);
}

void AudioSource::play_one_shot(const ClipRef& clip, float volume_scale) {
  if (!clip) {
    runtime().log().error("AudioSource on " + owner().path() + ": play_one_shot without a clip");
    return;
  }
  if (!is_active_and_enabled()) return;
  audio().start(*this, clip, volume_scale, false, true);
}

void AudioSource::stop() {
  audio().stop_all(*this);
  voice_ = 0;
}

bool AudioSource::is_playing() const {
  return audio().any_playing(*this);
}

// Affects voices started later; one already sounding keeps the volume it was started with.
void AudioSource::set_volume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace furrow
