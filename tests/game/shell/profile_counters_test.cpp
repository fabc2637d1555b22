/*
 * Checks the arithmetic on the counters kept in a profile store: additions stop at the ends of the
 * 32-bit range, and levels can be raised but not lowered. Each table row gets its own memory
 * store, so rows are independent and can be reordered or extended.
 */
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "engine/store/profile_store.hpp"
#include "game/shell/profile_counters.hpp"
#include "game/shell/profile_keys.hpp"

namespace furrow::game {
namespace {

constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();

TEST(ProfileCounters, AddingCoinsStopsAtTheEndsOfTheStoredRange) {
  struct Case {
    std::int32_t stored;
    std::int32_t amount;
    std::int32_t balance;
  };
  // The sums are held at the limits, not wrapped: most - 99 plus 100 would be 2147483648, one more
  // than fits, so the balance stays at 2147483647.
  const Case cases[] = {
      {40, 100, 140},  // a reward
      {40, 0, 40},     // nothing added
      {0, 0, 0},
      {most - 100, 100, most},  // reaches the limit exactly
      {most - 99, 100, most},   // one past it
      {most, 1000, most},       // already at the limit
      {most, most, most},
      {-5, 100, 95},       // a negative balance still counts up
      {1600, -1500, 100},  // a purchase
      {1500, -1500, 0},
      {100, -1500, -1400},         // a purchase is not held at zero
      {least + 10, -1500, least},  // nor does it wrap round
      {least, -1, least},
      {most, -1, most - 1},
  };
  for (const Case& c : cases) {
    auto store = make_memory_store();
    store->write_int(keys::coins, c.stored);
    EXPECT_EQ(add_coins(*store, c.amount), c.balance) << c.stored << " + " << c.amount;
    // Written through the key constant but read back by its literal name, so renaming the stored
    // key fails here.
    EXPECT_EQ(store->read_int("coins"), c.balance) << c.stored << " + " << c.amount;
  }
}

TEST(ProfileCounters, AddingToAMissingCounterStartsFromZero) {
  auto store = make_memory_store();
  EXPECT_EQ(add_to_counter(*store, keys::levels, 1), 1);
  EXPECT_EQ(store->read_int("levels"), 1);
  // Adding to one counter must not create another.
  EXPECT_FALSE(store->has_key("coins"));
}

TEST(ProfileCounters, RaisingLevelsNeverLowersThem) {
  struct Case {
    std::int32_t stored;
    std::int32_t at_least;
    std::int32_t levels;
  };
  // The result is the larger of the two values, with no floor at zero: -3 raised to at least -7
  // stays -3.
  const Case cases[] = {{1, 4, 4}, {4, 4, 4}, {9, 4, 9}, {0, 1, 1}, {-3, -7, -3}};
  for (const Case& c : cases) {
    auto store = make_memory_store();
    store->write_int(keys::levels, c.stored);
    raise_levels(*store, c.at_least);
    EXPECT_EQ(store->read_int("levels"), c.levels) << c.stored << " raised to " << c.at_least;
  }
}

}  // namespace
}  // namespace furrow::game
