// Kills a process that is writing to the store and checks that every write whose call had
// returned is on disk afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/store/profile_store.hpp"
#include "tests/engine/store/store_test_support.hpp"

namespace furrow {
namespace {

using testing::TempDir;

constexpr std::int32_t kMaxWrites = 1'000'000;

std::string key_for(std::int32_t i) {
  return "k" + std::to_string(i);
}
std::int32_t value_for(std::int32_t i) {
  return 3 * i + 1;
}

// The child: writes k0, k1, ... and reports each index on `report_fd` once its write returned.
[[noreturn]] void write_until_killed(const std::filesystem::path& path, int report_fd) {
  log().clear();
  const auto store = open_sqlite_store(path);
  for (std::int32_t i = 0; i < kMaxWrites; ++i) {
    store->write_int(key_for(i), value_for(i));
    if (!log().lines().empty()) _exit(2);  // an unsaved write must not be reported
    if (::write(report_fd, &i, sizeof i) != sizeof i) _exit(3);
  }
  _exit(0);
}

// Reads one report; false at the end of the stream.
bool read_report(int fd, std::int32_t& index) {
  ssize_t got = 0;
  do {
    got = ::read(fd, &index, sizeof index);
  } while (got < 0 && errno == EINTR);
  return got == sizeof index;
}

// Makes sure the child is gone however the test ends.
class ChildGuard {
 public:
  explicit ChildGuard(pid_t pid) : pid_(pid) {}
  ~ChildGuard() {
    if (pid_ > 0) kill_and_wait();
  }
  ChildGuard(const ChildGuard&) = delete;
  ChildGuard& operator=(const ChildGuard&) = delete;

  int kill_and_wait() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_;
};

class CrashDurabilityTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { log().clear(); }

  TempDir dir_;
  std::filesystem::path path_ = dir_.path() / "profile.db";
};

TEST_P(CrashDurabilityTest, EveryReturnedWriteSurvivesSigkill) {
  const int kill_after = GetParam();
  const unsigned seed = std::random_device()();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  const int extra_delay_us = std::uniform_int_distribution<>(0, 3000)(random);

  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(pipe_fds[0]);
    write_until_killed(path_, pipe_fds[1]);
  }
  ChildGuard child(pid);
  ::close(pipe_fds[1]);

  std::int32_t last = -1;
  std::int32_t index = 0;
  while (last + 1 < kill_after && read_report(pipe_fds[0], index)) {
    ASSERT_EQ(index, last + 1);
    last = index;
  }
  std::this_thread::sleep_for(std::chrono::microseconds(extra_delay_us));
  const int status = child.kill_and_wait();
  // Reports still in the pipe were sent after their writes returned, so they count too.
  while (read_report(pipe_fds[0], index)) {
    ASSERT_EQ(index, last + 1);
    last = index;
  }
  ::close(pipe_fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, exit " << WEXITSTATUS(status);
  ASSERT_GE(last + 1, kill_after);

  const auto store = open_sqlite_store(path_);
  for (std::int32_t i = 0; i <= last; ++i) {
    ASSERT_EQ(store->read_int(key_for(i), -1), value_for(i)) << key_for(i) << " of " << last + 1;
  }
  // The write in flight at the kill may have landed or not; none after it was started.
  const std::int32_t in_flight = store->read_int(key_for(last + 1), -1);
  EXPECT_TRUE(in_flight == -1 || in_flight == value_for(last + 1)) << in_flight;
  EXPECT_FALSE(store->has_key(key_for(last + 2)));
  EXPECT_THAT(testing::error_lines(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(KillMoments, CrashDurabilityTest, ::testing::Values(1, 7, 60, 250),
                         [](const auto& info) { return "After" + std::to_string(info.param); });

}  // namespace
}  // namespace furrow
