/*
 * Starts one coroutine that waits, plays a clip on the object's own audio source and moves on to
 * the next until all have been played.
 */
#include "game/shell/sound.hpp"

#include <array>

#include "engine/audio/audio_source.hpp"

namespace furrow::game {

void sound::describe(ClassInfo<sound>& c) {
  c.field("clip1", &sound::clip1)
      .field("clip2", &sound::clip2)
      .field("clip3", &sound::clip3)
      .field("clip4", &sound::clip4)
      .field("clip5", &sound::clip5)
      .field("clip6", &sound::clip6)
      .field("clip7", &sound::clip7);
}

void sound::on_start() {
  start_sequence(play_schedule());
}

// The wait before each clip grows by 10 s: 2, then 10, 20, ... 60.
Sequence sound::play_schedule() {
  const std::array<ClipRef*, 7> clips = {&clip1, &clip2, &clip3, &clip4, &clip5, &clip6, &clip7};
  for (std::size_t step = 0; step < clips.size(); ++step) {
    // The waits add up, as each begins once the clip before it was started: 2, then 2 + 10 = 12,
    // then 12 + 20 = 32 s. Step 0 has its own case because 10 * 0 would give no wait.
    co_await seconds(step == 0 ? 2.0 : 10.0 * step);
    owner().require<AudioSource>().play_one_shot(*clips[step]);
  }
}

}  // namespace furrow::game
