/*
 * Tests check_texts on a throwaway asset folder holding a scene list, a menu scene and a language
 * file. The fixture registers the types and writes the scenes, each test adds its own My/lang.txt,
 * and findings() flattens the results to "where: what" lines for comparison. The tests compare the
 * whole set of findings, so an extra one fails them just as a lacking one does.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/check_text.hpp"
#include "engine/data/registry.hpp"
#include "engine/engine.hpp"
#include "engine/ui/ui_painter.hpp"
#include "game/game.hpp"

namespace furrow {
namespace {

using ::testing::UnorderedElementsAreArray;

// A small asset folder with one scene and a language file, each holding one fault of every kind
// the check knows, beside texts that are right.
class CheckTextTest : public ::testing::Test {
 protected:
  CheckTextTest() {
    register_engine_types(registry());
    game::register_game_types(registry());
    // Clears what a run that ended before its destructor may have left under the same name.
    std::filesystem::remove_all(root);
    write("scenes/list.json", R"({"scenes": [{"name": "Menu", "file": "Menu.json"}]})");
    write("scenes/Menu.json",
          R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [
        )" + label("Title", "Play", "menu_play") +
              "," + label("Score", "1200") + "," + label("Note", "Tap to start") + "," +
              label("Quit", "Quit", "menu_quit") + "," + label("Help", "Help", "menu_help") + R"(,
        {"name": "Steps", "components": [{"type": "RectTransform"}]}]}]})");
  }
  ~CheckTextTest() override { std::filesystem::remove_all(root); }

  static std::string label(const std::string& name, const std::string& text,
                           const std::string& key = "") {
    // Text and key go into the JSON unescaped, so callers must not pass quotes or backslashes.
    std::string components =
        R"({"type": "RectTransform"}, {"type": "Label", "text": ")" + text + R"("})";
    if (!key.empty()) components += R"(, {"type": "LocalizationText", "key": ")" + key + R"("})";
    return R"({"name": ")" + name + R"(", "components": [)" + components + "]}";
  }

  void write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((root / path).parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the check reads it.
    std::ofstream(root / path, std::ios::binary) << text;
  }

  std::vector<std::string> findings() {
    std::vector<std::string> lines;
    for (const TextFinding& f : check_texts(root, ui_font_file))
      lines.push_back(f.where + ": " + f.what);
    return lines;
  }

  // One folder per test and process: the cases run side by side, and so may other builds.
  std::filesystem::path root =
      std::filesystem::temp_directory_path() /
      ("furrow_check_text_" +
       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
       std::to_string(getpid()));
};

TEST_F(CheckTextTest, FindsEveryKindOfFaultAndNothingElse) {
  // The findings count these lines from 1. In the last, the bytes ee 80 80 are the UTF-8 form of
  // U+E000, so that one text holds two characters the font lacks and gives two findings besides
  // the unused key.
  write("resources/My/lang.txt",
        "menu_play=开始=Play\n"
        "menu_help=帮助=\n"
        "menu_unused=没用=Unused\n"
        "menu_play=又一次=Again\n"
        "broken line\n"
        "menu_smile=笑\U0001F600=Smile\xee\x80\x80");
  const std::vector<std::string> expected = {
      "Menu.json: /Canvas/Note: the label \"Tap to start\" has no language key",
      "Menu.json: /Canvas/Quit: the key \"menu_quit\" is not in My/lang",
      "Menu.json: /Canvas/Help: the key \"menu_help\" lacks a language in My/lang",
      "My/lang:2: the key \"menu_help\" has no English text",
      "My/lang:3: the key \"menu_unused\" is used by nothing",
      "My/lang:4: the key \"menu_play\" is there twice",
      "My/lang:5: expected key=Chinese=English, got \"broken line\"",
      "My/lang:6: the key \"menu_smile\" is used by nothing",
      "My/lang:6: the key \"menu_smile\" holds U+E000, which the font cannot draw",
      "My/lang:6: the key \"menu_smile\" holds U+1F600, which the font cannot draw",
  };
  // Compared in any order, so the test does not depend on the order in which scenes and language
  // lines are checked.
  EXPECT_THAT(findings(), UnorderedElementsAreArray(expected));
}

TEST_F(CheckTextTest, AKeyNamedByAnyFieldOfAScenesCountsAsUsed) {
  write("resources/My/lang.txt",
        "menu_play=开始=Play\nmenu_help=帮助=Help\nmenu_quit=退出=Quit\nguide_step=开到田里=Drive "
        "on");
  // guide_step appears only here, in a list field of an Objective inside a template, not as the
  // key of a LocalizationText.
  write("scenes/templates/guide.json", R"({"object": {"name": "Guide", "components": [
    {"type": "Objective", "steps": ["guide_step"]}]}})");
  // Replaces the fixture's menu, whose Note label without a key would otherwise still be reported.
  write("scenes/Menu.json", R"({"objects": [{"name": "Canvas", "children": [)" +
                                label("Title", "Play", "menu_play") + "," +
                                label("Quit", "Quit", "menu_quit") + "," +
                                label("Help", "Help", "menu_help") + "]}]}");
  EXPECT_THAT(findings(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace furrow
