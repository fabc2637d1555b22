/*
 * Plays short scripts through run_scenario against the test scenes and checks the two things it
 * hands back, an exit code and the written report. Each test passes its script text to play, which
 * stores it in a temporary file, runs it and returns both results. The path of that file depends
 * on the running test alone, so at can rebuild the "file:line: " prefix expected in the report.
 * The tests tell three endings apart: 0 when every check held, 1 when some check failed, 2 when
 * the script itself was wrong.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/scenario/runner.hpp"
#include "engine/core/log.hpp"
#include "support/probe.hpp"

namespace furrow::scenario {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

struct Outcome {
  int exit_code;
  std::string output;
};

// The script file of the running test; tests may run in parallel processes.
std::filesystem::path script_path() {
  // current_test_info() is null outside a running test, so this may only be called from a test
  // body.
  return std::filesystem::temp_directory_path() /
         (std::string("furrow_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
          ".play");
}

// Runs `text` as a script on the test scenes.
Outcome play(const std::string& text) {
  furrow::testing::register_probes();
  // The log outlives a single play, and a line left by an earlier script could satisfy an `expect
  // log` here.
  log().clear();
  auto file = script_path();
  // The unnamed stream closes at the end of this statement, so the whole text is on disk before
  // the run reads it.
  std::ofstream(file) << text;
  RunOptions options;
  options.script = file;
  options.assets = FURROW_TEST_DIR "/assets";
  std::ostringstream out;
  int code = run_scenario(options, out);
  std::filesystem::remove(file);
  return {code, out.str()};
}

// Lines count from 1: at(2) is the line after an opening "start".
std::string at(int line) {
  return script_path().string() + ":" + std::to_string(line) + ": ";
}

TEST(ScenarioRunner, PassingScriptEndsWithTheTallyAndExitsZero) {
  // `start` is no check, so three lines give a tally of 2.
  Outcome run = play("start\nexpect scene \"CoreA\"\nexpect exists Survivor true\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output, "2 passed, 0 failed\n");
}

TEST(ScenarioRunner, FailedExpectationsAreReportedAndTheRunGoesOn) {
  Outcome run = play(
      "start\n"
      "expect scene \"CoreB\"\n"
      "expect field Probe@/Root/B.value 3\n"
      "expect scene 0\n");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_THAT(run.output, HasSubstr(at(2) + "expected scene \"CoreB\", got \"CoreA\"\n"));
  EXPECT_THAT(run.output, HasSubstr(at(3) + "expected value 3, got 0\n"));
  EXPECT_THAT(run.output, EndsWith("1 passed, 2 failed\n"));
}

// Script errors stop the run at their line with exit code 2.
TEST(ScenarioRunner, ScriptErrorsNameFileAndLine) {
  struct Case {
    const char* script;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"start\nclik Root\n", 2, "unknown command"},
      {"start\nactivate Nowhere\nexpect scene 0\n", 2, "no object Nowhere"},
      {"start\nactivate C\nexpect field Probe.value 0\n", 3, "ambiguous"},
      {"start\ncall Probe@/Root Fly\n", 2, "has no operation 'Fly'"},
      {"start\nexpect field NoClass.value 1\n", 2, "unknown class 'NoClass'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    Outcome run = play(c.script);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_THAT(run.output, HasSubstr(at(c.line)));
    EXPECT_THAT(run.output, HasSubstr(c.message));
  }
}

TEST(ScenarioRunner, WithinRunsFramesUntilTheCheckHolds) {
  Outcome run = play(
      "start\n"
      "load \"CoreLoader\"\n"
      "within 1 expect scene \"CoreB\"\n"
      "within 0.5 expect scene \"CoreA\"\n");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_THAT(run.output, HasSubstr(at(4) + "expected within 0.5 s scene \"CoreA\""));
  EXPECT_THAT(run.output, EndsWith("1 passed, 1 failed\n"));
}

TEST(ScenarioRunner, LogChecksReadInOrderWithACursor) {
  Outcome run = play(
      "start\n"
      "load \"Nowhere\"\n"
      "load 42\n"
      "expect log \"no scene named 'Nowhere' in the scene list\"\n"
      "expect nolog \"no scene named 'Nowhere' in the scene list\"\n"
      "expect log \"no scene at position 42 of the scene list\"\n"
      "expect log \"no scene named 'Nowhere' in the scene list\"\n");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_THAT(run.output, HasSubstr(at(7)));
  EXPECT_THAT(run.output, EndsWith("3 passed, 1 failed\n"));
}

TEST(ScenarioRunner, AControlThePlayerCannotUseFailsTheLine) {
  // The refused click is counted as a failure although it is no check; the press adds nothing to
  // the tally.
  Outcome run = play(
      "start\n"
      "load \"CoreUi\"\n"
      "click Locked\n"
      "press /Canvas/Gas\n"
      "frames 1\n"
      "expect field Probe@Counter.value 0\n");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_THAT(run.output,
              HasSubstr(at(3) + "expected a control the player can use at /Canvas/Locked"));
  EXPECT_THAT(run.output, EndsWith("1 passed, 1 failed\n"));
}

TEST(ScenarioRunner, OverridesApplyBeforeCreationInEveryLaunch) {
  Outcome run = play(
      "override Probe.value 9\n"
      "start\n"
      "expect field Probe@/Root/B.value 9\n"
      "relaunch\n"
      "expect field Probe@/Root/B.value 9\n");
  EXPECT_EQ(run.exit_code, 0) << run.output;
}

}  // namespace
}  // namespace furrow::scenario
