#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace furrow {

// One fault in the game's texts: where (file and line, or file and object path) and what.
struct TextFinding {
  std::string where;
  std::string what;
};

// Checks the words the player reads, for whoever edits texts: every label of every scene of the
// list (and of the process-wide objects) whose words carry no language key, every key a scene
// uses that the language file lacks or gives in one language only, every key of the language
// file that nothing uses, every line that breaks its `key=Chinese=English` format, and every
// character of it that `font_file` cannot draw.
std::vector<TextFinding> check_texts(const std::filesystem::path& asset_root,
                                     const std::filesystem::path& font_file);

// Prints each finding as `where: what` and a closing count; 0 when nothing was found, else 1.
int report_texts(const std::filesystem::path& asset_root, const std::filesystem::path& font_file,
                 std::ostream& out);

}  // namespace furrow
