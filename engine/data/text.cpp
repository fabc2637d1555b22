/*
 * Splits text at a separator and decodes UTF-8 into code points, each in a single pass that copies
 * its results out, so nothing returned points into the input.
 */
#include "engine/data/text.hpp"

namespace furrow {

std::vector<std::string> split_text(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(separator, start);
    // At the last piece `end` is npos, so the count is at least what is left and substr takes the
    // rest; "a," gives "a" and an empty piece.
    pieces.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

std::vector<char32_t> utf8_code_points(std::string_view text) {
  std::vector<char32_t> codes;
  for (std::size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    int extra = byte < 0x80 ? 0 : byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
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
