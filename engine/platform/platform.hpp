#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>
#include <glm/glm.hpp>

#include "engine/core/system.hpp"
#include "engine/platform/host_activity.hpp"

namespace furrow {

class Runtime;

// A local notification the game scheduled.
struct Notification {
  double delay_seconds = 0;
  std::string title;
  std::string message;
  std::string small_icon;
  glm::vec4 icon_color{1, 1, 1, 1};
};

// What became of one request to open an address.
enum class UrlOutcome {
  refused,        // not an http or https address
  recorded,       // accepted; launching is off (Android, tests, headless runs)
  launched,       // handed to the desktop's address opener
  launch_failed,  // accepted, but the opener could not be started
};

struct UrlRequest {
  std::string url;
  UrlOutcome outcome = UrlOutcome::refused;
};

// The device the game runs on: notifications, opening addresses, quitting, identity, quality,
// screen, date and, on Android, the host activity. Every request is recorded for tests.
class Platform : public System {
 public:
  static constexpr int max_quality_level = 5;

  explicit Platform(Runtime& runtime);
  ~Platform() override;

  // Local notifications scheduled in this game process, in order.
  void schedule_notification(Notification notification);
  const std::vector<Notification>& notifications() const { return notifications_; }
  int notification_count() const { return static_cast<int>(notifications_.size()); }

  // Opens an http or https address; anything else is refused with an error line. On desktop
  // the address is launched only while launching is allowed. True when the address was accepted.
  bool open_url(std::string_view url);
  const std::vector<UrlRequest>& url_requests() const { return url_requests_; }
  // Whether any address was accepted for opening.
  bool opened() const;
  void set_url_launching(bool allowed) { url_launching_ = allowed; }
  bool url_launching() const { return url_launching_; }

  // The game asks the application to close; the program's main loop ends on it.
  void quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  bool is_android() const { return android_; }
  void set_android(bool android) { android_ = android; }

  // Graphics quality, 0 (lowest) to max_quality_level; values outside are clamped.
  int quality_level() const { return quality_level_; }
  void set_quality_level(int level);

  // The screen in pixels, shared with input and the GUI pass.
  glm::ivec2 screen_size() const;
  void set_screen_size(glm::ivec2 pixels);

  // The device's local date: the real one unless set for a test run.
  std::chrono::year_month_day local_date() const;
  void set_local_date(std::chrono::year_month_day date) { fixed_date_ = date; }
  void use_real_date() { fixed_date_.reset(); }
  unsigned day_of_month() const { return static_cast<unsigned>(local_date().day()); }

  // The host activity: null when not on Android or when none is attached.
  void set_host(std::shared_ptr<HostActivity> host) { host_ = std::move(host); }
  HostActivity* host() const { return android_ ? host_.get() : nullptr; }

  void on_frame_end() override;

 private:
  UrlOutcome launch(const std::string& url);

  Runtime& runtime_;
  std::vector<Notification> notifications_;
  std::vector<UrlRequest> url_requests_;
  std::vector<pid_t> openers_;  // started openers not yet collected
  bool url_launching_ = false;
  bool quit_requested_ = false;
#ifdef __ANDROID__
  bool android_ = true;
#else
  bool android_ = false;
#endif
  int quality_level_ = 3;
  std::optional<std::chrono::year_month_day> fixed_date_;
  std::shared_ptr<HostActivity> host_;
};

}  // namespace furrow
