/*
 * Checks that a Log numbers its lines from the start, keeps only the latest in memory, and copies
 * them to a file until a byte limit is reached.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/store/store_test_support.hpp"

namespace furrow {
namespace {

TEST(Log, KeepsTheLatestLinesAndNumbersThemFromTheStart) {
  Log log;
  for (std::size_t i = 0; i < Log::kept_lines + 5; ++i) log.info(std::to_string(i));
  EXPECT_EQ(log.lines().size(), Log::kept_lines);
  EXPECT_EQ(log.first_index(), 5u);
  EXPECT_EQ(log.end_index(), Log::kept_lines + 5);
  EXPECT_EQ(log.line(5).text, "5");
  EXPECT_EQ(log.lines().back().text, std::to_string(Log::kept_lines + 4));
  // Five lines have been pushed out, so number 4 is gone and asking for it throws.
  EXPECT_THROW(log.line(4), std::out_of_range);
  log.clear();
  EXPECT_EQ(log.first_index(), log.end_index()) << "numbers go on after a clear";
}

TEST(Log, WritesItsFileUpToTheLimitThenSaysSoOnce) {
  testing::TempDir dir;
  const auto file = dir.path() / "furrow.log";
  Log log;
  // The first two lines take 11 and 19 bytes, 30 of the 40. The third needs 27 more and is
  // replaced by the closing note, which may itself pass the limit.
  ASSERT_TRUE(log.write_to_file(file, 40));
  log.info("first line");
  log.error("second line");
  log.info("a line that no longer fits");
  log.info("nor this one");
  EXPECT_EQ(
      testing::file_bytes(file),
      "first line\nerror: second line\n(the log file is full: later lines are not written)\n");
  EXPECT_EQ(log.lines().size(), 4u) << "the lines in memory are all kept";
  EXPECT_FALSE(log.write_to_file(dir.path() / "no" / "such" / "folder.log", 40));
}

}  // namespace
}  // namespace furrow
