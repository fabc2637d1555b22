// The read and write rules every profile store follows, checked on each kind of store.
#include "engine/store/profile_store.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/engine/store/store_test_support.hpp"

namespace furrow {
namespace {

using testing::TempDir;

// Both arguments go unused; they are there so that tests can open either kind through the same
// call.
struct MemoryStoreKind {
  static std::unique_ptr<ProfileStore> open(const TempDir&, const std::string&) {
    return make_memory_store();
  }
};

// The name picks the database file, so different names give separate stores within one test's
// folder.
struct SqliteStoreKind {
  static std::unique_ptr<ProfileStore> open(const TempDir& dir, const std::string& name) {
    return open_sqlite_store(dir.path() / (name + ".db"));
  }
};

// GoogleTest asks for a name per type. Whatever is not the memory kind is called "Sqlite", so a
// third kind needs its own branch here.
struct StoreKindNames {
  template <typename Kind>
  static std::string GetName(int) {
    return std::is_same_v<Kind, MemoryStoreKind> ? "Memory" : "Sqlite";
  }
};

template <typename Kind>
class ProfileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { log().clear(); }
  // An error line fails a test even if all its values read back correctly. Clearing the log in
  // SetUp keeps lines from earlier tests out of this check.
  void TearDown() override { EXPECT_EQ(testing::error_lines(), std::vector<std::string>{}); }

  // Stores are locals of the test bodies, so they are closed before this folder goes away with the
  // fixture.
  TempDir dir_;
};

using StoreKinds = ::testing::Types<MemoryStoreKind, SqliteStoreKind>;
TYPED_TEST_SUITE(ProfileStoreTest, StoreKinds, StoreKindNames);

struct Write {
  std::string key;
  StoredValue value;
};

// Writes `writes` in order to a fresh store, then reads `key` back every way.
struct ReadCase {
  const char* name;
  std::vector<Write> writes;
  std::string key;
  // Handed to read_int, which must return it when the key is missing or holds a text.
  std::int32_t fallback;
  std::int32_t expected_int;
  // Empty for a missing key and for an int alike; expected_present tells these two apart.
  std::string expected_text;
  bool expected_present;
};

// Both ends of the range are stored as ordinary values, so a store cannot reserve either of them
// as a marker for "missing".
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

const std::vector<ReadCase>& read_cases() {
  static const std::vector<ReadCase> cases = {
      {"nothing stored, default fallback", {}, "coins", 0, 0, "", false},
      {"nothing stored, caller's fallback", {}, "coins", 42, 42, "", false},
      {"int stored", {{"coins", 17}}, "coins", 42, 17, "", true},
      {"zero is a value, not a miss", {{"coins", 0}}, "coins", 42, 0, "", true},
      {"negative int", {{"debt", -250}}, "debt", 42, -250, "", true},
      {"smallest int", {{"low", kMin}}, "low", 42, kMin, "", true},
      {"largest int", {{"high", kMax}}, "high", 42, kMax, "", true},
      {"text stored", {{"name", "Ada"}}, "name", 42, 42, "Ada", true},
      {"digits in a text are no int", {{"coins", "123"}}, "coins", 42, 42, "123", true},
      {"empty text is a value", {{"name", ""}}, "name", 42, 42, "", true},
      {"int replaces text", {{"slot", "tractor"}, {"slot", 5}}, "slot", 42, 5, "", true},
      {"text replaces int", {{"slot", 5}, {"slot", "tractor"}}, "slot", 42, 42, "tractor", true},
      {"later int replaces int", {{"coins", 1}, {"coins", 2}}, "coins", 42, 2, "", true},
      {"later text replaces text", {{"name", "Ada"}, {"name", "Bo"}}, "name", 42, 42, "Bo", true},
      {"keys are case-sensitive", {{"Coins", 9}}, "coins", 42, 42, "", false},
      {"case variants are separate keys",
       {{"coins", 1}, {"Coins", 2}, {"COINS", 3}},
       "Coins",
       42,
       2,
       "",
       true},
      {"other keys untouched", {{"coins", 9}, {"fuel", 3}}, "coins", 42, 9, "", true},
  };
  return cases;
}

// Each case is read as int, as text and for presence. After "text replaces int", for example, the
// int read gives the fallback 42, the text read "tractor", and the key is present.
TYPED_TEST(ProfileStoreTest, ReadsFollowTheTypeRules) {
  for (std::size_t i = 0; i < read_cases().size(); ++i) {
    const ReadCase& c = read_cases()[i];
    SCOPED_TRACE(c.name);
    // A name per case, "case0", "case1" and so on, keeps keys of earlier cases out of the SQLite
    // file.
    const auto store = TypeParam::open(this->dir_, "case" + std::to_string(i));
    for (const Write& write : c.writes) store->put(write.key, write.value);

    EXPECT_EQ(store->read_int(c.key, c.fallback), c.expected_int);
    EXPECT_EQ(store->read_text(c.key), c.expected_text);
    EXPECT_EQ(store->has_key(c.key), c.expected_present);
  }
}

TYPED_TEST(ProfileStoreTest, ReadIntDefaultsToZero) {
  // No fallback is passed below, so both a missing key and a key holding text must give 0.
  const auto store = TypeParam::open(this->dir_, "profile");
  store->write_text("name", "Ada");
  EXPECT_EQ(store->read_int("missing"), 0);
  EXPECT_EQ(store->read_int("name"), 0);
}

TYPED_TEST(ProfileStoreTest, AwkwardKeysAndValuesKeepTheirOwnValues) {
  const auto store = TypeParam::open(this->dir_, "profile");
  const auto entries = testing::awkward_entries();
  // Everything is written before anything is read, so two keys that a store confused would show up
  // as a wrong value.
  for (const auto& [key, value] : entries) store->put(key, value);

  for (const auto& [key, value] : entries) {
    SCOPED_TRACE("key '" + key + "'");
    // The optional keeps a missing key distinct from a stored empty text or zero.
    EXPECT_EQ(store->get(key), std::optional<StoredValue>(value));
  }
}

TYPED_TEST(ProfileStoreTest, KeysListEveryKeyOnceInByteOrder) {
  const auto store = TypeParam::open(this->dir_, "profile");
  store->write_int("coins", 1);
  store->write_text("Coins", "x");
  store->write_int("coins", 2);
  store->write_text("lang", "zh");
  // Upper-case letters have smaller byte values than lower-case ones, so "Coins" comes first, and
  // the second write to "coins" adds no second entry.
  EXPECT_EQ(store->keys(), (std::vector<std::string>{"Coins", "coins", "lang"}));
}

}  // namespace
}  // namespace furrow
