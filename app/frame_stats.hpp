#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace furrow {

// What one windowed frame cost, in seconds of wall time, and what it drew.
struct FrameSample {
  double frame = 0;       // the whole frame, input to present
  double simulation = 0;  // the game's frame step without the renderer's drawing
  double rendering = 0;   // the renderer's drawing and the present
  double gui = 0;         // painting the canvases and the GUI pass
  std::size_t draw_calls = 0;
  std::size_t triangles = 0;
};

// Frame figures over the last seconds, for the --stats overlay and the --stats-log file.
class FrameStats {
 public:
  static constexpr double window_seconds = 3;  // the frames the figures are taken over

  void add(const FrameSample& sample);

  double frames_per_second() const;
  // Frame time at a fraction of the kept frames (0.5: the median, 0.99: the 99th percentile).
  double frame_percentile(double fraction) const;
  // The overlay's lines.
  std::vector<std::string> lines() const;
  // Once a second of wall time has gone since the last one, the log's line for it.
  std::optional<std::string> log_line();

 private:
  double mean(double FrameSample::*part) const;

  std::deque<FrameSample> kept_;
  double kept_seconds_ = 0;
  double clock_ = 0;  // wall seconds since the first frame
  double last_logged_ = 0;
};

}  // namespace furrow
