#pragma once

#include <cstdint>

namespace furrow {

// The game clocks, read once per frame so every hook and sequence sees the same now.
struct Time {
  double scale = 1;         // global time scale: 0 pauses, 1 runs; kept across scene loads
  double delta = 0;         // this frame's scaled step, s
  double real_delta = 0;    // this frame's real step, s
  double scaled_now = 0;    // scaled seconds since the process started
  double real_now = 0;      // real seconds since the process started
  std::uint64_t frame = 0;  // frames run so far
};

// Length of one fixed physics step, in seconds of scaled time.
inline constexpr double physics_step_seconds = 0.02;

}  // namespace furrow
