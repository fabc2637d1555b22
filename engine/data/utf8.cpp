/*
 * Decodes UTF-8 in one pass: the lead byte sets how many bytes follow, and each of those adds six
 * bits.
 */
#include "engine/data/utf8.hpp"

namespace furrow {

std::vector<char32_t> utf8_code_points(std::string_view text) {
  std::vector<char32_t> codes;
  for (std::size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    int extra = byte < 0x80 ? 0 : byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
    // The mask keeps the lead byte's payload: 0xC3 0xA9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
    for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < text.size(); ++k) {
      code =
          (code << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    codes.push_back(code);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return codes;
}

}  // namespace furrow
