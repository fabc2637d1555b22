#pragma once

#include <string_view>
#include <vector>

namespace furrow {

// The code points of UTF-8 text; a sequence cut short at the end keeps the bits it has.
std::vector<char32_t> utf8_code_points(std::string_view text);

}  // namespace furrow
