#include "engine/core/log.hpp"

#include <cstdio>

namespace furrow {

void Log::write(LogLevel level, std::string_view text) {
  lines_.push_back({level, std::string(text)});
  if (lines_.size() > kept_lines) {
    lines_.pop_front();
    ++dropped_;
  }
  if (echo_) {
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::error ? "error: " : "",
                 static_cast<int>(text.size()), text.data());
  }
}

Log& log() {
  static Log process_log;
  return process_log;
}

}  // namespace furrow
