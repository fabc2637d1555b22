#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace furrow {

// Whether `url` is an address the game may open: "http://" or "https://" (letter case ignored)
// and a host, with no spaces or control characters anywhere.
bool is_openable_url(std::string_view url);

// `text` with control characters shown as '?', so it can go on one log line.
std::string printable(std::string_view text);

// Starts the desktop's address opener (`xdg-open`) with `url` as its one argument, straight
// through posix_spawnp and never a shell. The child's process id, or none when it did not start.
std::optional<pid_t> launch_url_opener(const std::string& url);

// Collects an opener that has ended; true once it has.
bool reap_opener(pid_t child);

}  // namespace furrow
