// The scenario runner with the test probes registered, for the runtime's own scripts.
#include <iostream>

#include "app/scenario/runner.hpp"
#include "support/probe.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: furrow_test_scenario FILE\n";
    return 2;
  }
  furrow::testing::register_probes();
  furrow::scenario::RunOptions options;
  options.script = argv[1];
  options.assets = FURROW_TEST_DIR "/assets";
  return furrow::scenario::run_scenario(options, std::cout);
}
