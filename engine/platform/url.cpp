/*
 * Checks addresses, makes text fit for a log line, and starts and collects the process that opens
 * an address. The launcher checks nothing itself, so is_openable_url() has to come first.
 */
#include "engine/platform/url.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <cctype>

extern char** environ;

namespace furrow {

namespace {

// Only `text` is lowered, so `prefix` must be given in lower case.
bool starts_with_nocase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

bool is_control_or_space(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte <= 0x20 || byte == 0x7f;
}

}  // namespace

bool is_openable_url(std::string_view url) {
  std::string_view rest;
  if (starts_with_nocase(url, "https://")) {
    rest = url.substr(8);
  } else if (starts_with_nocase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') {
    return false;
  }
  for (char c : url) {
    if (is_control_or_space(c)) return false;
  }
  return true;
}

std::string printable(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    // The cast keeps bytes from 0x80 up from counting as negative, so UTF-8 text passes unchanged.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return shown;
}

std::optional<pid_t> launch_url_opener(const std::string& url) {
  std::string program = "xdg-open";
  std::string address = url;
  // argv takes writable char pointers, hence the local copies.
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    return std::nullopt;
  }
  return child;
}

bool reap_opener(pid_t child) {
  int status = 0;
  pid_t done = waitpid(child, &status, WNOHANG);
  // Zero means still running. An error counts as ended, so the caller drops an id it cannot wait
  // for.
  return done == child || done < 0;
}

}  // namespace furrow
