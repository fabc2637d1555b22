#pragma once
// Shared by the profile store tests: a scratch folder, the log's error lines, awkward keys.

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/store/profile_store.hpp"
#include "support/temp_dir.hpp"

namespace furrow::testing {

inline std::vector<std::string> error_lines() {
  std::vector<std::string> errors;
  for (const LogLine& line : log().lines()) {
    if (line.level == LogLevel::error) errors.push_back(line.text);
  }
  return errors;
}

inline std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Keys and values that trip up stores that build SQL from text or mangle bytes.
inline std::vector<std::pair<std::string, StoredValue>> awkward_entries() {
  return {
      {"it's", StoredValue(1)},
      {"say \"hi\"", StoredValue("quoted \"value\" and 'this'")},
      {"'); DROP TABLE profile; --", StoredValue(2)},
      {"two  spaces\tand a tab", StoredValue("  padded  ")},
      {"a", StoredValue(3)},
      {"a ", StoredValue(4)},
      {"金币", StoredValue(5)},
      {"农场主的名字", StoredValue("张伟 🚜")},
      {"", StoredValue("the empty key")},
      {"empty value", StoredValue("")},
  };
}

}  // namespace furrow::testing
