#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace furrow {

// One stored value: a 32-bit integer or a text.
using StoredValue = std::variant<std::int32_t, std::string>;

// The player's persistent profile: ints and texts by case-sensitive key.
// A key holds one value of either type; a write replaces whatever the key held.
class ProfileStore {
 public:
  virtual ~ProfileStore() = default;

  // The stored int, or `fallback` when the key holds nothing or holds a text.
  std::int32_t read_int(std::string_view key, std::int32_t fallback = 0) const;
  // The stored text, or "" when the key holds nothing or holds an int.
  std::string read_text(std::string_view key) const;
  // True when the key holds a value of either type.
  bool has_key(std::string_view key) const { return get(key).has_value(); }

  void write_int(std::string_view key, std::int32_t value) { put(key, StoredValue(value)); }
  void write_text(std::string_view key, std::string_view value) {
    put(key, StoredValue(std::string(value)));
  }

  virtual std::optional<StoredValue> get(std::string_view key) const = 0;
  // Every key that holds a value, in byte order (for diagnostics).
  virtual std::vector<std::string> keys() const = 0;
  // Returns only once the value is durable: a process killed right after keeps it.
  virtual void put(std::string_view key, const StoredValue& value) = 0;
};

// A store that lives in memory only (tests, scenario runs without --store).
std::unique_ptr<ProfileStore> make_memory_store();

// A SQLite store at `path`, created when missing. A file that cannot be read as a store is
// renamed aside (the new name is reported on the log) and replaced by an empty store.
std::unique_ptr<ProfileStore> open_sqlite_store(const std::filesystem::path& path);

}  // namespace furrow
