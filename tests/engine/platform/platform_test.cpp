/*
 * Checks the platform services: opening addresses, notifications, quitting, quality level, screen
 * size and date. An address is validated first and the request then ends as refused, recorded or
 * launched. Launching runs an external opener program, so those tests put a small script of that
 * name first on PATH and read back the arguments it wrote. PATH belongs to the whole process,
 * which is why it is restored after the test.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/platform/platform.hpp"
#include "engine/platform/url.hpp"
#include "engine/ui/input.hpp"
#include "support/runtime_fixture.hpp"

namespace furrow::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

class PlatformTest : public RuntimeFixture {
 protected:
  Platform& platform() { return rt->system<Platform>(); }
};

TEST_F(PlatformTest, OnlyHttpAndHttpsAddressesAreAccepted) {
  struct Case {
    const char* url;
    bool accepted;
  };
  // The scheme is matched without regard to case and a host must follow the two slashes. A space
  // or line break refuses the address, but shell characters do not, since the opener receives the
  // address as a plain argument.
  const Case cases[] = {
      {"https://example.com/furrow", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/a?b=c#d", true},
      {"https://example.com/;rm -rf ~", false},  // a space is never part of an address
      {"https://example.com/$(touch${IFS}x);rm${IFS}-rf${IFS}~|sh", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/", false},
      {"market://details?id=com.example", false},
      {"https://", false},
      {"https:///path-without-host", false},
      {"https:example.com", false},
      {" https://example.com", false},
      {"https://example.com/\nfile:///etc/passwd", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(is_openable_url(c.url), c.accepted);
    // Cleared for each case so that the error count below belongs to this address alone.
    log().clear();
    EXPECT_EQ(platform().open_url(c.url), c.accepted);
    // Refused addresses are kept in the request list too, so the last entry is the one just made.
    // Launching is off here, so an accepted one ends as recorded.
    EXPECT_EQ(platform().url_requests().back().outcome,
              c.accepted ? UrlOutcome::recorded : UrlOutcome::refused);
    EXPECT_EQ(error_lines().size(), c.accepted ? 0u : 1u);
  }
}

TEST_F(PlatformTest, ARefusalIsOneLogLineAndNotAnOpening) {
  platform().open_url("javascript:alert(1)\nforged line");
  EXPECT_FALSE(platform().opened());
  ASSERT_EQ(error_lines().size(), 1u);
  // The line break appears as a question mark, which keeps the address from starting a second log
  // line.
  EXPECT_EQ(error_lines()[0],
            "open_url refused: not an http or https address: 'javascript:alert(1)?forged line'");
  platform().open_url("https://example.com");
  EXPECT_TRUE(platform().opened());
}

// A stand-in `xdg-open` first on PATH that writes each argument it gets on a line of its own.
class UrlLaunchTest : public PlatformTest {
 protected:
  void SetUp() override {
    // One folder per test and process: ctest runs tests side by side.
    dir = std::filesystem::path(::testing::TempDir()) /
          ("furrow_opener_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The script writes to a temporary name and renames it when done, so once "args" exists its
    // content is complete. The quoted "$@" keeps an argument in one piece even if it holds spaces.
    std::ofstream(dir / "xdg-open")
        << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
        << (dir / "args.tmp").string() << "\"\nmv \"" << (dir / "args.tmp").string() << "\" \""
        << (dir / "args").string() << "\"\n";
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    old_path = std::getenv("PATH");
    // The folder goes in front of the old PATH and does not replace it, because the script still
    // needs to find mv.
    setenv("PATH", (dir.string() + ":" + old_path).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", old_path.c_str(), 1);
    std::filesystem::remove_all(dir);
  }

  // The opener's arguments, once it has run (it runs on its own; wait for it a while).
  std::vector<std::string> opener_args() {
    // Waits at most 500 * 10 ms = 5 s. If the opener never ran, the file cannot be read and the
    // list is empty, so the caller's comparison fails.
    for (int i = 0; i < 500 && !std::filesystem::exists(dir / "args"); ++i) {
      std::this_thread::sleep_for(10ms);
    }
    std::ifstream in(dir / "args");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::filesystem::path dir;
  std::string old_path;
};

TEST_F(UrlLaunchTest, AnAddressReachesTheOpenerAsOneArgumentWithoutAShell) {
  // If a shell read this text, the $(...) and backtick parts would create the two files; ${IFS}
  // takes the place of the space an address may not contain.
  std::string url = "https://example.com/$(touch${IFS}" + (dir / "pwned").string() +
                    ")`touch${IFS}" + (dir / "pwned2").string() + "`;|&'\"*?";
  platform().set_url_launching(true);
  ASSERT_TRUE(platform().open_url(url));
  EXPECT_EQ(platform().url_requests().back().outcome, UrlOutcome::launched);
  EXPECT_EQ(opener_args(), std::vector<std::string>{url});
  // Checked after opener_args() has waited, since looking before the opener ran would prove
  // nothing.
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned2"));
  frames(1);  // collects the finished opener
}

TEST_F(UrlLaunchTest, NothingIsLaunchedUnlessAllowedOrOnAndroid) {
  // The first request comes before launching is allowed, the second after it but on Android;
  // neither may start the opener.
  platform().open_url("https://example.com/a");
  platform().set_url_launching(true);
  platform().set_android(true);
  platform().open_url("https://example.com/b");
  for (const auto& request : platform().url_requests()) {
    EXPECT_EQ(request.outcome, UrlOutcome::recorded) << request.url;
  }
  // Gives an opener started by mistake time to write its file before the absence is checked.
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(std::filesystem::exists(dir / "args"));
  EXPECT_TRUE(platform().opened());
}

TEST_F(PlatformTest, NotificationsAreRecordedAndCountedPerProcess) {
  // Delays are in seconds: 86400 is one day, and 259200 below is three.
  platform().schedule_notification(
      {86400, "Your crops", "The field is ready", "icon_small", {0.2f, 0.8f, 0.2f, 1}});
  platform().schedule_notification({259200, "Come back", "The tractor misses you", "", {}});
  ASSERT_EQ(platform().notification_count(), 2);
  const Notification& first = platform().notifications()[0];
  EXPECT_EQ(first.title, "Your crops");
  EXPECT_EQ(first.message, "The field is ready");
  EXPECT_DOUBLE_EQ(first.delay_seconds, 86400);
  EXPECT_EQ(first.small_icon, "icon_small");
  EXPECT_EQ(first.icon_color, glm::vec4(0.2f, 0.8f, 0.2f, 1));
  // Loading another scene keeps the scheduled notifications; a relaunch starts again from none.
  load_now("CoreB");
  EXPECT_EQ(platform().notification_count(), 2);
  relaunch();
  EXPECT_EQ(platform().notification_count(), 0);
}

TEST_F(PlatformTest, QuitAndIdentityAreSettings) {
  EXPECT_FALSE(platform().quit_requested());
  platform().quit();
  EXPECT_TRUE(platform().quit_requested());

  EXPECT_FALSE(platform().is_android());
  struct Case {
    int asked, got;
  };
  // Levels are limited to 0 to 5, so -1 becomes 0 and 9 becomes 5, without an error.
  for (auto c : {Case{0, 0}, Case{5, 5}, Case{-1, 0}, Case{9, 5}}) {
    platform().set_quality_level(c.asked);
    EXPECT_EQ(platform().quality_level(), c.got) << "asked " << c.asked;
  }

  platform().set_screen_size({1920, 1080});
  EXPECT_EQ(rt->screen_size(), glm::ivec2(1920, 1080));  // one screen for all
  EXPECT_EQ(platform().screen_size(), glm::ivec2(1920, 1080));
}

TEST_F(PlatformTest, TheDateIsTheRealOneUnlessSet) {
  using namespace std::chrono;
  auto today = year_month_day(floor<days>(system_clock::now()));
  auto shown = platform().local_date();
  // Local time can be on the day before or after UTC, so one day of difference is allowed.
  // Converting to sys_days makes the subtraction count days across month ends.
  EXPECT_LE(std::abs((sys_days(shown) - sys_days(today)).count()), 1);  // local vs UTC

  // A leap day shows that the date is kept whole, with day 29 in February.
  platform().set_local_date(2024y / February / 29);
  EXPECT_EQ(platform().local_date(), 2024y / February / 29);
  EXPECT_EQ(platform().day_of_month(), 29u);
  platform().use_real_date();
  EXPECT_EQ(platform().local_date(), shown);
}

}  // namespace
}  // namespace furrow::testing
