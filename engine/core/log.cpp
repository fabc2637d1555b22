/*
 * Keeps the newest log lines in memory and copies them to standard error or a size-limited file
 * when asked. Every line goes through write, which stores it before any output.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <string>

namespace furrow {

void Log::write(LogLevel level, std::string_view text) {
  lines_.push_back({level, std::string(text)});
  if (lines_.size() > kept_lines) {
    lines_.pop_front();
    // Counting the dropped lines keeps line numbers steady: after 100001 writes with no clear,
    // first_index() is 1.
    ++dropped_;
  }
  if (echo_ || (errors_to_stderr_ && level == LogLevel::error)) {
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::error ? "error: " : "",
                 static_cast<int>(text.size()), text.data());
  }
  if (file_) write_file_line(level, text);
}

bool Log::write_to_file(const std::filesystem::path& file, std::size_t max_bytes) {
  file_.reset(std::fopen(file.c_str(), "a"));
  // Text already in the file is not counted, so the limit covers only what is written from here
  // on.
  file_bytes_ = 0;
  file_limit_ = max_bytes;
  return file_ != nullptr;
}

void Log::write_file_line(LogLevel level, std::string_view text) {
  const char* prefix = level == LogLevel::error ? "error: " : "";
  const std::size_t size = std::char_traits<char>::length(prefix) + text.size() + 1;
  if (file_bytes_ + size > file_limit_) {
    std::fprintf(file_.get(), "(the log file is full: later lines are not written)\n");
    file_.reset();
    return;
  }
  std::fprintf(file_.get(), "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  // Flushed at once, so the lines before a crash are on disk.
  std::fflush(file_.get());
  file_bytes_ += size;
}

Log& log() {
  static Log process_log;
  return process_log;
}

}  // namespace furrow
