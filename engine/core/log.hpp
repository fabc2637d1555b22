#pragma once

#include <cstddef>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace furrow {

enum class LogLevel { info, error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The runtime's log: plain lines kept in order so tests and scenarios can read them back.
// Only the latest `kept_lines` stay in memory, so lines written every frame cannot fill it.
class Log {
 public:
  static constexpr std::size_t kept_lines = 100000;

  void info(std::string_view text) { write(LogLevel::info, text); }
  void error(std::string_view text) { write(LogLevel::error, text); }
  void write(LogLevel level, std::string_view text);

  // The lines kept, oldest first.
  const std::deque<LogLine>& lines() const { return lines_; }
  // Lines by their number since the log began: [first_index(), end_index()) are kept.
  std::size_t first_index() const { return dropped_; }
  std::size_t end_index() const { return dropped_ + lines_.size(); }
  const LogLine& line(std::size_t index) const { return lines_.at(index - dropped_); }
  void clear() {
    dropped_ += lines_.size();
    lines_.clear();
  }

  // Echo every line to standard error as it is written (for interactive and verbose runs).
  void set_echo(bool echo) { echo_ = echo; }
  // Print error lines to standard error even when not echoing (windowed play).
  void set_errors_to_stderr(bool on) { errors_to_stderr_ = on; }
  // Also append every line to `file`, flushed as written, until it holds `max_bytes`; then one
  // last line says the rest is not written. False when the file cannot be opened.
  bool write_to_file(const std::filesystem::path& file, std::size_t max_bytes);

 private:
  struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  void write_file_line(LogLevel level, std::string_view text);

  std::deque<LogLine> lines_;
  std::size_t dropped_ = 0;
  bool echo_ = false;
  bool errors_to_stderr_ = false;
  std::unique_ptr<std::FILE, CloseFile> file_;
  std::size_t file_bytes_ = 0;
  std::size_t file_limit_ = 0;
};

// The log of the running game process; there is always one.
Log& log();

}  // namespace furrow
