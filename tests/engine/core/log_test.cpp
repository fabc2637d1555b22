#include <gtest/gtest.h>

#include "engine/core/log.hpp"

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
  EXPECT_THROW(log.line(4), std::out_of_range);
  log.clear();
  EXPECT_EQ(log.first_index(), log.end_index()) << "numbers go on after a clear";
}

}  // namespace
}  // namespace furrow
