// The store files under tests/faults/ that once cost a player's progress: rows out of key
// order that a quick check lets through, and files whose schema reads as empty that were
// taken for new stores. Each must be set aside byte for byte, with the log found beside it,
// and the store that replaces it must keep what is written and be accepted at the next open.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/store/profile_store.hpp"
#include "tests/engine/store/store_test_support.hpp"

namespace furrow {
namespace {

using ::testing::ElementsAre;
using testing::error_lines;
using testing::file_bytes;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::TempDir;
using testing::write_file;

const std::string faults = FURROW_TEST_DIR "/faults/";

// A fault input: the store file's bytes, and the -wal beside it when there is one. A `.bin`
// holding a log is "WAL", a 4-byte little-endian length L, L bytes of store, then the log.
struct FoundStore {
  std::string store;
  std::optional<std::string> wal;
};

FoundStore read_fault(const std::string& name) {
  const std::string bytes = file_bytes(faults + name);
  if (bytes.compare(0, 3, "WAL") != 0) return {bytes, std::nullopt};
  std::uint32_t length = 0;
  for (int i = 0; i < 4; ++i)
    length |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(3 + i))) << (8 * i);
  return {bytes.substr(7, length), bytes.substr(7 + length)};
}

class StoreFaultTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { log().clear(); }
  TempDir dir_;
  std::filesystem::path path_ = dir_.path() / "profile.db";
};

TEST_P(StoreFaultTest, IsSetAsideAsFoundAndTheNewStoreKeepsItsWrites) {
  const FoundStore found = read_fault(GetParam());
  write_file(path_, found.store);
  if (found.wal) write_file(dir_.path() / "profile.db-wal", *found.wal);

  {
    const auto store = open_sqlite_store(path_);
    const auto aside = dir_.path() / "profile.db.corrupt-1";
    EXPECT_THAT(error_lines(), ElementsAre(HasSubstr("set it aside as " + aside.string())));
    EXPECT_TRUE(file_bytes(aside) == found.store) << "the set-aside file is not the one found";
    if (found.wal) {
      EXPECT_TRUE(file_bytes(dir_.path() / "profile.db.corrupt-1-wal") == *found.wal)
          << "the set-aside log is not the one found";
    }
    EXPECT_FALSE(store->has_key("coins"));
    store->write_int("coins", 250);
    store->write_text("name", "Li");
  }
  log().clear();
  const auto reopened = open_sqlite_store(path_);
  EXPECT_THAT(error_lines(), IsEmpty()) << "the store just written is refused";
  EXPECT_EQ(reopened->read_int("coins"), 250);
  EXPECT_EQ(reopened->read_text("name"), "Li");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "profile.db.corrupt-2"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StoreFaultTest,
    ::testing::Values("store-keyorder-coins-zoins.sqlite", "store-keyorder-write-lost-1.bin",
                      "store-keyorder-write-lost-2.bin", "store-fresh-wal-deleted-0.bin",
                      "store-fresh-wal-deleted-1.bin", "store-fresh-wal-deleted-2.bin",
                      "store-fresh-file-modified-1.bin", "store-fresh-file-modified-2.bin",
                      "store-fresh-refused-next-launch-1.bin",
                      "store-fresh-refused-next-launch-2.bin"),
    [](const auto& info) {
      std::string name = info.param;
      name = name.substr(0, name.find('.'));
      for (char& c : name) {
        if (c == '-') c = '_';
      }
      return name;
    });

TEST(StoreKeyOrder, IsFoundByTheOpenCheck) {
  TempDir dir;
  const auto path = dir.path() / "profile.db";
  write_file(path, file_bytes(faults + "store-keyorder-coins-zoins.sqlite"));
  log().clear();
  open_sqlite_store(path);
  EXPECT_THAT(error_lines(), ElementsAre(HasSubstr("integrity check failed")));
}

// An empty file beside a log may be what is left of a store: SQLite would delete the log.
TEST(StoreEmptyFileWithALog, IsSetAsideWithTheLog) {
  TempDir dir;
  const auto path = dir.path() / "profile.db";
  write_file(path, "");
  write_file(dir.path() / "profile.db-wal", "a log");
  log().clear();
  open_sqlite_store(path)->write_int("coins", 1);
  EXPECT_THAT(error_lines(), ElementsAre(HasSubstr("an empty file with a log beside it")));
  EXPECT_EQ(file_bytes(dir.path() / "profile.db.corrupt-1-wal"), "a log");
  EXPECT_EQ(open_sqlite_store(path)->read_int("coins"), 1);
}

}  // namespace
}  // namespace furrow
