#pragma once

#include <optional>
#include <string>

namespace furrow::scenario {

// A check that did not hold: what was expected and what was found.
struct Mismatch {
  std::string expected;
  std::string got;
};
using CheckResult = std::optional<Mismatch>;

// A visitor made of lambdas, one per alternative.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Clang 14 does not deduce aggregate template arguments by itself, so the guide is spelt out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// A number as a script writes it (shortest form).
std::string number(double value);

// Passes when the flag is as expected; `what` names it in the failure.
CheckResult expect_flag(const std::string& what, bool expected, bool got);

// Passes when `got` lies within `tolerance` of `expected`.
CheckResult expect_near(const std::string& what, double expected, double got, double tolerance);

}  // namespace furrow::scenario
