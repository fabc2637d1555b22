#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace furrow {

// The pieces of `text` between each `separator` (as many as separators, plus one).
std::vector<std::string> split_text(std::string_view text, char separator);

// The code points of UTF-8 text; a sequence cut short at the end keeps the bits it has.
std::vector<char32_t> utf8_code_points(std::string_view text);

}  // namespace furrow
