#pragma once

#include "engine/audio/audio.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/data/assets.hpp"
#include "engine/data/registry.hpp"

namespace furrow {

// Plays sounds from its object. In scene files: "clip" (a sound name), "volume" (0…1), "loop",
// "playOnAwake" (plays the clip each time the source becomes enabled and active).
class AudioSource : public Behaviour {
  FURROW_COMPONENT(AudioSource)
 public:
  static void describe(ClassInfo<AudioSource>& c);

  void on_enable() override;
  void on_disable() override { stop(); }

  // Plays `clip` from the start, ending what it played before; nothing without a clip.
  void play();
  // Plays `clip` once over whatever else sounds; a missing clip is an error line.
  void play_one_shot(const ClipRef& clip, float volume_scale = 1);
  // Ends every sound of this source, one-shots included.
  void stop();
  bool is_playing() const;

  const ClipRef& clip() const { return clip_; }
  void set_clip(ClipRef clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  void set_volume(float volume);
  bool loop() const { return loop_; }
  void set_loop(bool loop) { loop_ = loop; }
  bool play_on_awake() const { return play_on_awake_; }
  void set_play_on_awake(bool play) { play_on_awake_ = play; }

 private:
  ClipRef clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool play_on_awake_ = true;
  VoiceId voice_ = 0;
};

}  // namespace furrow
