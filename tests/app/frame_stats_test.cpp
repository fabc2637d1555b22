/*
 * Tests FrameStats with made-up frame times, so no real clock is involved: frame() builds a
 * sample, add() takes it in, and the percentiles, rate and log line are read back.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/frame_stats.hpp"

namespace furrow {
namespace {

using ::testing::HasSubstr;

FrameSample frame(double seconds) {
  // The three parts add up to the whole frame: a quarter, a half and a quarter.
  FrameSample sample;
  sample.frame = seconds;
  sample.simulation = seconds / 4;
  sample.rendering = seconds / 2;
  sample.gui = seconds / 4;
  sample.draw_calls = 12;
  sample.triangles = 3400;
  return sample;
}

TEST(FrameStats, PercentilesAreTakenOverTheLastSecondsOnly) {
  FrameStats stats;
  for (int i = 0; i < 200; ++i) stats.add(frame(0.1));  // 20 s of slow frames, long gone
  for (int i = 0; i < 99; ++i) stats.add(frame(0.01));
  stats.add(frame(0.05));  // one hitch in 100 frames
  // The 200 frames after the slow ones last 0.99 + 0.05 + 1 = 2.04 s. A 3 s window therefore still
  // holds about ten slow frames: too few to move the median, but enough to set the maximum.
  for (int i = 0; i < 100; ++i) stats.add(frame(0.01));
  EXPECT_NEAR(stats.frame_percentile(0.5), 0.01, 1e-9);
  EXPECT_NEAR(stats.frame_percentile(1.0), 0.1, 1e-9) << "the window reaches back 3 s";
  EXPECT_GT(stats.frames_per_second(), 20);
}

TEST(FrameStats, TheLogHasOneLineASecond) {
  FrameStats stats;
  int lines = 0;
  std::string last;
  for (int i = 0; i < 250; ++i) {  // 2.5 s at 100 frames a second
    stats.add(frame(0.01));
    if (auto line = stats.log_line()) {
      ++lines;
      last = *line;
    }
  }
  // The half second left over at the end has not earned a line yet.
  EXPECT_EQ(lines, 2);
  EXPECT_THAT(last, HasSubstr("fps=100.0 median_ms=10.00 p99_ms=10.00 draw_calls=12"));
  EXPECT_THAT(last, HasSubstr("sim_ms=2.50 render_ms=5.00 gui_ms=2.50"));
  EXPECT_THAT(stats.lines().front(), HasSubstr("100 fps"));
}

TEST(FrameStats, NoFramesGiveZeroesAndNoLogLine) {
  FrameStats stats;
  EXPECT_EQ(stats.frame_percentile(0.99), 0);
  EXPECT_EQ(stats.frames_per_second(), 0);
  EXPECT_FALSE(stats.log_line());
}

}  // namespace
}  // namespace furrow
