/*
 * Checks the game's texts by holding the language file against the font and against the scene
 * files, both as built objects and as raw JSON. check_texts parses the language file into a
 * LangFile, tests its characters, then builds each listed scene and walks it with a SceneCheck.
 * The checks append to one list of findings, and the scene walks share one set of used keys. That
 * set is complete only after the last scene, so the search for unused keys comes at the end.
 */
#include "app/check_text.hpp"

#include <stb/stb_truetype.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.hpp"
#include "engine/data/assets.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/data/text.hpp"
#include "engine/engine.hpp"
#include "engine/store/profile_store.hpp"
#include "engine/ui/canvas.hpp"
#include "game/channel/LocalizationText.hpp"

namespace furrow {

namespace {

constexpr const char* lang_name = "My/lang";
constexpr const char* lang_file = "resources/My/lang.txt";

std::string read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(file.string() + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes a code point without padding, so 0xE9 gives "U+E9". The cast makes the stream print a
// number; a char stream has no usable output for char32_t itself.
std::string hex(char32_t code) {
  std::ostringstream out;
  out << "U+" << std::uppercase << std::hex << static_cast<std::uint32_t>(code);
  return out.str();
}

// Whether a code point is part of a word (a letter of a script), not a digit or a symbol.
bool is_letter(char32_t c) {
  // The ranges are Latin, Greek with Cyrillic, kana, Chinese ideographs, Hangul and the
  // compatibility ideographs. 0xD7 and 0xF7 are cut out because the multiplication and division
  // signs sit in the middle of the accented Latin letters.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x4FF) ||
         (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) ||
         (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF);
}

// One letter is enough: "12:30" has no words, while "x2" has. An empty text has none, so a label
// without text needs no key.
bool has_words(const std::string& text) {
  for (char32_t code : utf8_code_points(text)) {
    if (is_letter(code)) return true;
  }
  return false;
}

// The line is counted from 1 and kept so that later checks can point back into the language file.
struct LangEntry {
  int line = 0;
  std::string chinese;
  std::string english;
};

// The language file's entries by key, and what breaks its line format.
class LangFile {
 public:
  // The findings are used only while the file is read; the object keeps no reference to them.
  LangFile(const std::string& text, std::vector<TextFinding>& findings) {
    auto lines = split_text(text, '\n');
    for (std::size_t i = 0; i < lines.size(); ++i)
      read_line(static_cast<int>(i) + 1, lines[i], findings);
  }

  const std::map<std::string, LangEntry>& entries() const { return entries_; }

 private:
  void read_line(int number, const std::string& line, std::vector<TextFinding>& findings) {
    const std::string where = std::string(lang_name) + ":" + std::to_string(number);
    auto report = [&](std::string what) { findings.push_back({where, std::move(what)}); };
    // A carriage return is reported but the line is still read, with the return left at the end of
    // its last field.
    if (!line.empty() && line.back() == '\r') report("the line ends in a carriage return");
    auto fields = split_text(line, '=');
    // Too few fields end the reading of this line, since there is no full entry to store. An empty
    // line that gets here is reported too.
    if (fields.size() < 3) return report("expected key=Chinese=English, got \"" + line + "\"");
    if (fields.size() > 3)
      report("more than three fields: the text after the third '=' never shows");
    const std::string& key = fields[0];
    if (key.empty() || key.find_first_of(" \t") != std::string::npos)
      report("the key \"" + key + "\" is empty or holds spaces");
    // The first entry of a key wins: a second one is reported and dropped, and its own texts are
    // not looked at.
    if (entries_.contains(key)) return report("the key \"" + key + "\" is there twice");
    if (fields[1].empty()) report("the key \"" + key + "\" has no Chinese text");
    if (fields[2].empty()) report("the key \"" + key + "\" has no English text");
    // An entry with an empty text is stored all the same, so that a scene using its key is told
    // that a language is lacking, not that the key is unknown.
    entries_.emplace(key, LangEntry{number, fields[1], fields[2]});
  }

  std::map<std::string, LangEntry> entries_;
};

// Every character of the texts that the font has no glyph for, or that lies beyond the 16-bit
// range the painter builds its glyphs from.
void check_glyphs(const LangFile& lang, const std::filesystem::path& font_file,
                  std::vector<TextFinding>& findings) {
  // The font's bytes must stay alive and unchanged for the whole function, because stb_truetype
  // keeps a pointer to them and does not copy them.
  std::string font;
  try {
    font = read_file(font_file);
  } catch (const DataError& e) {
    findings.push_back({font_file.string(), "the font cannot be read"});
    return;
  }
  const auto* data = reinterpret_cast<const unsigned char*>(font.data());
  stbtt_fontinfo info;
  // Index 0 takes the first font of the file, which also covers a collection holding several.
  if (!stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
    findings.push_back({font_file.string(), "not a font the painter can read"});
    return;
  }
  for (const auto& [key, entry] : lang.entries()) {
    // A set for each entry, so a character that occurs five times in the two texts gives one
    // finding, and the findings come in code point order.
    std::set<char32_t> missing;
    for (char32_t code : utf8_code_points(entry.chinese + entry.english)) {
      if (code >= 0x10000 || stbtt_FindGlyphIndex(&info, static_cast<int>(code)) == 0)
        missing.insert(code);
    }
    for (char32_t code : missing) {
      findings.push_back(
          {std::string(lang_name) + ":" + std::to_string(entry.line),
           "the key \"" + key + "\" holds " + hex(code) + ", which the font cannot draw"});
    }
  }
}

// Descends through arrays and objects to any depth. Iterating an object yields its values, so
// member names are not collected; numbers, booleans and nulls are passed over.
void add_strings(std::set<std::string>& out, const nlohmann::json& json) {
  if (json.is_string()) {
    out.insert(json.get<std::string>());
  } else if (json.is_structured()) {
    for (const auto& item : json) add_strings(out, item);
  }
}

// Every text value of every scene and template file: a key named there counts as used, since
// behaviours may take their keys from their fields.
std::set<std::string> scene_strings(const std::filesystem::path& scenes) {
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scenes)) {
    if (entry.path().extension() != ".json") continue;
    // With exceptions turned off, text that is not valid JSON comes back as a discarded value, and
    // the file then adds no strings.
    auto json = nlohmann::json::parse(read_file(entry.path()), nullptr, false);
    if (!json.is_discarded()) add_strings(found, json);
  }
  return found;
}

// Looks at each label of one built scene file.
class SceneCheck {
 public:
  SceneCheck(const std::string& file, const LangFile& lang, std::set<std::string>& used,
             std::vector<TextFinding>& findings)
      : file_(file), lang_(lang), used_(used), findings_(findings) {}

  // Visits the object itself, then its children in order, each with its whole subtree.
  void walk(const GameObject& object) {
    check(object);
    for (const ObjectRef& child : object.children()) walk(*child);
  }

 private:
  void check(const GameObject& object) {
    const auto* label = object.get<Label>();
    const auto* text = object.get<game::LocalizationText>();
    // A LocalizationText settles the matter: only its key is checked, whatever words the label
    // beside it holds. A label alone is reported if it has words, so "100" passes and "Start" does
    // not.
    if (text) return check_key(object, text->key);
    if (label && has_words(label->text()))
      report(object, "the label \"" + label->text() + "\" has no language key");
  }

  void check_key(const GameObject& object, const std::string& key) {
    // The key is marked as used before it is looked up, so an entry that lacks a language is not
    // also reported as unused.
    used_.insert(key);
    auto found = lang_.entries().find(key);
    if (found == lang_.entries().end())
      return report(object, "the key \"" + key + "\" is not in " + lang_name);
    if (found->second.chinese.empty() || found->second.english.empty())
      report(object, "the key \"" + key + "\" lacks a language in " + lang_name);
  }

  void report(const GameObject& object, std::string what) {
    findings_.push_back({file_ + ": " + object.path(), std::move(what)});
  }

  // The file name is a copy; the other three members are references and must outlive this object.
  std::string file_;
  const LangFile& lang_;
  std::set<std::string>& used_;
  std::vector<TextFinding>& findings_;
};

}  // namespace

std::vector<TextFinding> check_texts(const std::filesystem::path& asset_root,
                                     const std::filesystem::path& font_file) {
  std::vector<TextFinding> findings;
  std::string text;
  try {
    text = read_file(asset_root / lang_file);
  } catch (const DataError& e) {
    // The run goes on with an empty text, so the scenes are still checked and their keys are
    // reported as not in the language file.
    findings.push_back({lang_name, e.what()});
  }
  LangFile lang(text, findings);
  check_glyphs(lang, font_file, findings);

  Runtime runtime(make_memory_store(), asset_root, install_engine);
  // The files of the process-wide objects come first, then the scenes in the order of the list.
  std::vector<std::string> files = runtime.scene_list().persistent;
  for (const SceneEntry& scene : runtime.scene_list().scenes) files.push_back(scene.file);
  std::set<std::string> used;
  for (const std::string& file : files) {
    // The try block stands inside the loop, so a file that cannot be loaded costs one finding and
    // the remaining files are still checked.
    try {
      std::vector<ObjectRef> roots = build_scene_file(runtime, asset_root / "scenes" / file);
      SceneCheck check(file, lang, used, findings);
      for (const ObjectRef& root : roots) check.walk(*root);
      runtime.discard(roots);
    } catch (const DataError& e) {
      findings.push_back({file, std::string("cannot be loaded: ") + e.what()});
    }
  }

  std::set<std::string> named = scene_strings(asset_root / "scenes");
  for (const auto& [key, entry] : lang.entries()) {
    // Both sets are needed: the first holds keys found on built objects, the second any string in
    // the JSON files, which also reach templates and scenes outside the list. A key equal to some
    // unrelated string there therefore counts as used.
    if (!used.contains(key) && !named.contains(key)) {
      findings.push_back({std::string(lang_name) + ":" + std::to_string(entry.line),
                          "the key \"" + key + "\" is used by nothing"});
    }
  }
  return findings;
}

int report_texts(const std::filesystem::path& asset_root, const std::filesystem::path& font_file,
                 std::ostream& out) {
  auto findings = check_texts(asset_root, font_file);
  for (const TextFinding& finding : findings) out << finding.where << ": " << finding.what << "\n";
  if (findings.empty()) {
    out << "texts: every word has its key, in both languages, in the font\n";
    return 0;
  }
  // One finding gives "1 text fault found", two give "2 text faults found".
  out << findings.size() << " text fault" << (findings.size() == 1 ? "" : "s") << " found\n";
  return 1;
}

}  // namespace furrow
