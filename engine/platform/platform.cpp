/*
 * Keeps the game's requests to its device and passes on those that need the outside world. An
 * address is checked, then recorded or handed to a child process, whose id stays in openers_ until
 * on_frame_end() or the destructor collects it. Screen size is held by the runtime and only
 * forwarded here.
 */
#include "engine/platform/platform.hpp"

#include <algorithm>
#include <ctime>

#include "engine/core/runtime.hpp"
#include "engine/platform/url.hpp"

namespace furrow {

Platform::Platform(Runtime& runtime) : runtime_(runtime) {}

Platform::~Platform() {
  // Collects openers that have already ended, without waiting for those still running.
  for (pid_t child : openers_) reap_opener(child);
}

void Platform::schedule_notification(Notification notification) {
  notifications_.push_back(std::move(notification));
}

bool Platform::open_url(std::string_view url) {
  std::string address(url);
  if (!is_openable_url(address)) {
    runtime_.log().error("open_url refused: not an http or https address: '" + printable(address) +
                         "'");
    url_requests_.push_back({address, UrlOutcome::refused});
    return false;
  }
  // The result stays true even when the launch fails; only the recorded outcome tells the
  // difference.
  UrlOutcome outcome = (android_ || !url_launching_) ? UrlOutcome::recorded : launch(address);
  url_requests_.push_back({address, outcome});
  return true;
}

UrlOutcome Platform::launch(const std::string& url) {
  auto child = launch_url_opener(url);
  if (!child) {
    runtime_.log().error("open_url: could not start the address opener for '" + url + "'");
    return UrlOutcome::launch_failed;
  }
  openers_.push_back(*child);
  return UrlOutcome::launched;
}

bool Platform::opened() const {
  return std::any_of(url_requests_.begin(), url_requests_.end(),
                     [](const UrlRequest& r) { return r.outcome != UrlOutcome::refused; });
}

void Platform::set_quality_level(int level) {
  quality_level_ = std::clamp(level, 0, max_quality_level);
}

glm::ivec2 Platform::screen_size() const {
  return runtime_.screen_size();
}

void Platform::set_screen_size(glm::ivec2 pixels) {
  runtime_.set_screen_size(pixels);
}

std::chrono::year_month_day Platform::local_date() const {
  if (fixed_date_) return *fixed_date_;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 125 and 2 mean March 2025.
  return std::chrono::year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday;
}

void Platform::on_frame_end() {
  // An ended child stays in the process table until its parent waits for it.
  std::erase_if(openers_, [](pid_t child) { return reap_opener(child); });
}

}  // namespace furrow
