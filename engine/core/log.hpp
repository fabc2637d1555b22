#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

enum class LogLevel { info, error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The runtime's log: plain lines kept in order so tests and scenarios can read them back.
class Log {
 public:
  void info(std::string_view text) { write(LogLevel::info, text); }
  void error(std::string_view text) { write(LogLevel::error, text); }
  void write(LogLevel level, std::string_view text);

  const std::vector<LogLine>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

  // Echo every line to standard error as it is written (for interactive and verbose runs).
  void set_echo(bool echo) { echo_ = echo; }

 private:
  std::vector<LogLine> lines_;
  bool echo_ = false;
};

// The log of the running game process; there is always one.
Log& log();

}  // namespace furrow
