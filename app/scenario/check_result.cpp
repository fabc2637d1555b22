/*
 * Compares an expected value with a found one, giving nothing on a match and both as text on a
 * mismatch.
 */
#include "app/scenario/check_result.hpp"

#include <cmath>
#include <sstream>

namespace furrow::scenario {

std::string number(double value) {
  std::ostringstream s;
  s << value;
  return s.str();
}

CheckResult expect_flag(const std::string& what, bool expected, bool got) {
  if (expected == got) return std::nullopt;
  return Mismatch{what + " " + (expected ? "true" : "false"), got ? "true" : "false"};
}

CheckResult expect_near(const std::string& what, double expected, double got, double tolerance) {
  // The limit is inclusive: 10 against 10.5 passes with tolerance 0.5. A NaN on either side fails.
  if (std::abs(expected - got) <= tolerance) return std::nullopt;
  return Mismatch{what + " " + number(expected), number(got)};
}

}  // namespace furrow::scenario
