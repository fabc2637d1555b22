#pragma once

#include <cstdint>
#include <string_view>

#include "engine/store/profile_store.hpp"

namespace furrow::game {

// value + amount, held at the ends of the 32-bit range instead of wrapping.
std::int32_t saturating_add(std::int32_t value, std::int32_t amount);

// Adds `amount` (negative to spend) to the int under `key`, saturating; returns what was stored.
std::int32_t add_to_counter(ProfileStore& store, std::string_view key, std::int32_t amount);

// Adds `amount` (negative to spend) to the coin balance, saturating; returns the new balance.
std::int32_t add_coins(ProfileStore& store, std::int32_t amount);

// Raises "levels" to `at_least` when it is lower; it never goes down here.
void raise_levels(ProfileStore& store, std::int32_t at_least);

}  // namespace furrow::game
