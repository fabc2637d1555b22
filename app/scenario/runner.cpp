/*
 * Writes the script's path and a notice to `out` and returns 2.
 */
#include "app/scenario/runner.hpp"

namespace furrow::scenario {

int run_scenario(const RunOptions& options, std::ostream& out) {
  out << options.script.string() << ": the scenario runner is not built yet\n";
  return 2;
}

}  // namespace furrow::scenario
