/*
 * Keeps the samples of the latest frames and derives timing figures from them. Adding a sample
 * drops the oldest ones no longer needed; the rates, percentiles and means are then computed
 * afresh from what is kept, while draw calls and triangles come from the newest sample alone.
 */
#include "app/frame_stats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace furrow {

namespace {

std::string format(const char* pattern, auto... values) {
  char line[160];
  std::snprintf(line, sizeof line, pattern, values...);
  return line;
}

}  // namespace

void FrameStats::add(const FrameSample& sample) {
  kept_.push_back(sample);
  kept_seconds_ += sample.frame;
  clock_ += sample.frame;
  // A sample goes only if the rest still fills the window. Three frames of 1.5 s sum to 4.5 s, so
  // the first goes and 3 s stay. The newest sample stays however long it was.
  while (kept_.size() > 1 && kept_seconds_ - kept_.front().frame >= window_seconds) {
    kept_seconds_ -= kept_.front().frame;
    kept_.pop_front();
  }
}

double FrameStats::frames_per_second() const {
  return kept_seconds_ > 0 ? static_cast<double>(kept_.size()) / kept_seconds_ : 0;
}

double FrameStats::frame_percentile(double fraction) const {
  if (kept_.empty()) return 0;
  std::vector<double> times;
  for (const FrameSample& s : kept_) times.push_back(s.frame);
  std::sort(times.begin(), times.end());
  // Nearest rank, counted from 1: for 180 frames and 0.99 it is ceil(178.2) = 179, the second
  // slowest. The clamp lets fraction 0 give the fastest frame.
  auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(times.size())));
  return times[std::clamp<std::size_t>(rank, 1, times.size()) - 1];
}

double FrameStats::mean(double FrameSample::*part) const {
  if (kept_.empty()) return 0;
  double sum = 0;
  for (const FrameSample& s : kept_) sum += s.*part;
  return sum / static_cast<double>(kept_.size());
}

std::vector<std::string> FrameStats::lines() const {
  const FrameSample last = kept_.empty() ? FrameSample{} : kept_.back();
  return {
      format("%.0f fps", frames_per_second()),
      format("frame %.1f ms median, %.1f ms p99", frame_percentile(0.5) * 1000,
             frame_percentile(0.99) * 1000),
      format("%zu draw calls, %zu triangles", last.draw_calls, last.triangles),
      format("simulation %.1f ms, rendering %.1f ms, GUI %.1f ms",
             mean(&FrameSample::simulation) * 1000, mean(&FrameSample::rendering) * 1000,
             mean(&FrameSample::gui) * 1000),
  };
}

std::optional<std::string> FrameStats::log_line() {
  // The first line waits until the clock reaches 1 s. A line written at 1.25 s puts the next at
  // 2.25 s or later.
  if (kept_.empty() || clock_ - last_logged_ < 1) return std::nullopt;
  last_logged_ = clock_;
  const FrameSample& last = kept_.back();
  return format(
      "t=%.1f fps=%.1f median_ms=%.2f p99_ms=%.2f draw_calls=%zu triangles=%zu sim_ms=%.2f "
      "render_ms=%.2f gui_ms=%.2f",
      clock_, frames_per_second(), frame_percentile(0.5) * 1000, frame_percentile(0.99) * 1000,
      last.draw_calls, last.triangles, mean(&FrameSample::simulation) * 1000,
      mean(&FrameSample::rendering) * 1000, mean(&FrameSample::gui) * 1000);
}

}  // namespace furrow
