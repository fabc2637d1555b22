/*
 * Builds typed reads on top of a store's get() and supplies the store that keeps its values in a
 * map. The readers treat a missing key and a value of the other type alike: both give the fallback
 * or an empty text.
 */
#include "engine/store/profile_store.hpp"

#include <functional>
#include <map>

namespace furrow {

std::int32_t ProfileStore::read_int(std::string_view key, std::int32_t fallback) const {
  const std::optional<StoredValue> value = get(key);
  const std::int32_t* number = value ? std::get_if<std::int32_t>(&*value) : nullptr;
  return number ? *number : fallback;
}

std::string ProfileStore::read_text(std::string_view key) const {
  std::optional<StoredValue> value = get(key);
  // The optional is a local, non-const copy, so the text can be moved out of it without touching
  // the store.
  std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
  return text ? std::move(*text) : std::string();
}

namespace {

// Keys and values in a map; nothing outlives the process.
class MemoryStore final : public ProfileStore {
 public:
  std::optional<StoredValue> get(std::string_view key) const override {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
  }

  void put(std::string_view key, const StoredValue& value) override {
    values_.insert_or_assign(std::string(key), value);
  }

  std::vector<std::string> keys() const override {
    std::vector<std::string> all;
    for (const auto& entry : values_) all.push_back(entry.first);
    return all;
  }

 private:
  // The transparent comparator lets find() take a string_view without building a string, and the
  // map's ordering gives keys() its byte order.
  std::map<std::string, StoredValue, std::less<>> values_;
};

}  // namespace

std::unique_ptr<ProfileStore> make_memory_store() {
  return std::make_unique<MemoryStore>();
}

}  // namespace furrow
