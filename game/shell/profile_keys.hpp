#pragma once

#include <string>
#include <string_view>

// Every key the game keeps in the player's profile store. Saved profiles hold these exact
// spellings, so a key is never renamed. (The engine keeps its own "quality" key.)
namespace furrow::game::keys {

inline constexpr std::string_view coins = "coins";      // the coin balance
inline constexpr std::string_view levels = "levels";    // tractor missions open, counted from 1
inline constexpr std::string_view tractor = "tractor";  // the chosen tractor's colour ("red", ...)
inline constexpr std::string_view unlock_green = "unLockGreen";    // "true" once bought or won
inline constexpr std::string_view unlock_blue = "unLockBlue";      // "true" once bought or won
inline constexpr std::string_view unlock_orange = "unLockOrange";  // "true" once bought or won
inline constexpr std::string_view rate = "Rate";  // 1 once the store page was opened to rate
inline constexpr std::string_view privacy_policy = "PrivacyPolicy";  // 1 once the menu was shown
inline constexpr std::string_view current_date = "currentdate";      // day of the month last run
inline constexpr std::string_view language = "lang";                 // "zh" or "en"
inline constexpr std::string_view music = "music";                   // 1 plays, 0 is silent
inline constexpr std::string_view unlock_level = "UnlockLevel";     // publisher levels open, from 1
inline constexpr std::string_view current_level = "Current_Level";  // publisher level last opened
inline constexpr std::string_view selected_body = "selectedBody";   // index into the car's colours
inline constexpr std::string_view selected_wheel = "selectedWheel";  // index into the car's colours

// 1 once the tractor mission at list position `k` (mission k + 2) was unlocked with a video.
inline std::string mission_unlocked(int k) {
  return "Level" + std::to_string(k);
}

}  // namespace furrow::game::keys
