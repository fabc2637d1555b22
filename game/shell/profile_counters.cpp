/*
 * Changes whole-number counters in the profile store by reading the old value, working out the new
 * one and writing it back. A key's counter is clamped at the 32-bit limits, while "levels" can
 * also be raised to a floor.
 */
#include "game/shell/profile_counters.hpp"

#include <limits>

#include "game/shell/profile_keys.hpp"

namespace furrow::game {

std::int32_t saturating_add(std::int32_t value, std::int32_t amount) {
  using limits = std::numeric_limits<std::int32_t>;
  // The limit is compared before adding, because signed overflow is undefined. With an amount of
  // 1, a value of 2147483647 is above 2147483646, so the maximum is returned.
  if (amount > 0 && value > limits::max() - amount) return limits::max();
  if (amount < 0 && value < limits::min() - amount) return limits::min();
  return value + amount;
}

std::int32_t add_to_counter(ProfileStore& store, std::string_view key, std::int32_t amount) {
  const std::int32_t total = saturating_add(store.read_int(key), amount);
  store.write_int(key, total);
  return total;
}

std::int32_t add_coins(ProfileStore& store, std::int32_t amount) {
  return add_to_counter(store, keys::coins, amount);
}

void raise_levels(ProfileStore& store, std::int32_t at_least) {
  if (store.read_int(keys::levels) < at_least) store.write_int(keys::levels, at_least);
}

}  // namespace furrow::game
