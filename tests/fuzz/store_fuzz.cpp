// Store files of arbitrary bytes, given as the fault inputs are: the store file's bytes, or
// "WAL", a 4-byte little-endian length L, L bytes of store file and the rest as its -wal. Opening
// must either accept the file or set it aside byte for byte with its log; a write that returned
// must be there after reopening, and the store just written must be accepted at the next open.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/store/profile_store.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace {

bool any_error_has(const std::string& text) {
  for (const auto& line : furrow::log().lines()) {
    if (line.level == furrow::LogLevel::error && line.text.find(text) != std::string::npos)
      return true;
  }
  return false;
}

bool has_errors() {
  for (const auto& line : furrow::log().lines()) {
    if (line.level == furrow::LogLevel::error) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace furrow;
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string store_bytes = input;
  std::optional<std::string> wal;
  if (input.size() >= 7 && input.compare(0, 3, "WAL") == 0) {
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length |= std::uint32_t(std::uint8_t(input[3 + i])) << (8 * i);
    if (length > input.size() - 7) return -1;
    store_bytes = input.substr(7, length);
    wal = input.substr(7 + length);
  }
  const auto folder = fuzz::scratch() / "store";
  std::filesystem::remove_all(folder);
  const auto path = folder / "profile.db";
  const auto aside = folder / "profile.db.corrupt-1";
  fuzz::write_bytes(path, store_bytes);
  if (wal) fuzz::write_bytes(folder / "profile.db-wal", *wal);

  log().clear();
  bool saved = false;
  {
    auto store = open_sqlite_store(path);
    if (any_error_has("set it aside as " + aside.string())) {
      fuzz::check(fuzz::read_bytes(aside) == store_bytes,
                  "the file set aside is not the one given");
      if (wal) {
        fuzz::check(fuzz::read_bytes(folder / "profile.db.corrupt-1-wal") == *wal,
                    "the log set aside is not the one given");
      }
    }
    store->write_int("fuzz written", 4242);
    saved = !any_error_has("'fuzz written' was not saved");
  }
  if (saved) {
    log().clear();
    auto reopened = open_sqlite_store(path);
    fuzz::check(!has_errors(), "the store just written was refused at the next open");
    fuzz::check(reopened->read_int("fuzz written") == 4242, "a write that returned was lost");
  }
  log().clear();
  return 0;
}
