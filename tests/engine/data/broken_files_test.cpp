// Broken scene files and scene lists, among them the inputs under tests/faults/ that once
// escaped as other exceptions and aborted the game: each becomes one error line, a failing
// scene keeps the current one, and a failing list refuses the runtime with a DataError; and
// scene files edited while the game runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/runtime.hpp"
#include "engine/data/field_codec.hpp"
#include "engine/engine.hpp"
#include "engine/store/store_test_support.hpp"

namespace furrow::testing {
namespace {

using ::testing::HasSubstr;

const std::string faults = FURROW_TEST_DIR "/faults/";

// An asset folder holding only a scene list and the scene files a test gives it.
class AssetFolder {
 public:
  AssetFolder() { std::filesystem::create_directories(scenes()); }
  std::filesystem::path root() const { return dir_.path(); }
  std::filesystem::path scenes() const { return dir_.path() / "scenes"; }
  void write(const std::string& name, const std::string& text) const {
    write_file(scenes() / name, text);
  }

 private:
  TempDir dir_;
};

constexpr const char* good_and_broken =
    R"({"scenes": [{"name": "Good", "file": "good.json"}, {"name": "Broken", "file": "broken.json"}]})";

TEST(BrokenSceneFiles, AreOneErrorLineAndTheCurrentSceneStays) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {file_bytes(faults + "scene-number-overflow-min.json"),
       "broken.json: [json.exception.out_of_range.406] number overflow parsing '1e999'"},
      {file_bytes(faults + "scene-number-overflow-fuzzed.json"),
       "broken.json: [json.exception.out_of_range.406] number overflow"},
      {file_bytes(faults + "scene-template-not-text.json"),
       "broken.json: \"template\" must be a text, got 5"},
      {R"({"objects": [{"name": "P", "children": [{"template": ["x"]}]}]})",
       "broken.json: /P: \"template\" must be a text, got [\"x\"]"},
      {R"({"objects": [{"name": 7}]})", "broken.json: \"name\" must be a text, got 7"},
      {R"({"objects": [{"name": "P", "tag": 3}]})", "broken.json: /P: [json.exception.type_error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    AssetFolder assets;
    assets.write("list.json", good_and_broken);
    assets.write("good.json", R"({"objects": [{"name": "Kept"}]})");
    assets.write("broken.json", c.text);
    Runtime runtime(make_memory_store(), assets.root(), install_engine);
    runtime.start();
    ObjectRef kept = runtime.find("Kept");
    log().clear();
    runtime.load_scene("Broken");
    runtime.load_pending_scene();
    EXPECT_EQ(runtime.scene_name(), "Good");
    EXPECT_TRUE(kept.alive());
    ASSERT_EQ(error_lines().size(), 1u);
    EXPECT_THAT(error_lines()[0], HasSubstr(c.message));
    EXPECT_EQ(runtime.load_error(), error_lines()[0]);
  }
}

TEST(BrokenSceneFiles, AFailingFirstSceneLeavesNoSceneAndSaysWhy) {
  AssetFolder assets;
  assets.write("list.json", R"({"scenes": [{"name": "Broken", "file": "broken.json"}]})");
  assets.write("broken.json", file_bytes(faults + "scene-number-overflow-min.json"));
  Runtime runtime(make_memory_store(), assets.root(), install_engine);
  runtime.start();
  EXPECT_EQ(runtime.scene_position(), -1);
  EXPECT_THAT(runtime.load_error(), HasSubstr("broken.json: [json.exception.out_of_range.406]"));
}

// Scene files are parsed once per process; a file edited since, even to the same size, and the
// templates it uses, are read anew, and one broken by the edit fails as any broken file does.
TEST(EditedSceneFiles, AreReadAgainAndABrokenEditKeepsTheCurrentScene) {
  AssetFolder assets;
  std::filesystem::create_directories(assets.scenes() / "templates");
  assets.write("list.json", R"({"scenes": [{"name": "Good", "file": "good.json"}]})");
  assets.write("good.json", R"({"objects": [{"template": "templates/t.json"}]})");
  assets.write("templates/t.json", R"({"object": {"name": "First"}})");
  assets.write("templates/u.json", R"({"object": {"name": "Second"}})");
  Runtime runtime(make_memory_store(), assets.root(), install_engine);
  runtime.start();
  ASSERT_TRUE(runtime.find("First").alive());

  assets.write("good.json", R"({"objects": [{"template": "templates/u.json"}]})");
  runtime.load_scene("Good");
  runtime.load_pending_scene();
  ASSERT_TRUE(runtime.find("Second").alive()) << "the same-size edit of the scene was missed";

  assets.write("templates/u.json", R"({"object": {"name": "Third", "tag": 3}})");
  log().clear();
  runtime.load_scene("Good");
  runtime.load_pending_scene();
  EXPECT_TRUE(runtime.find("Second").alive()) << "a broken load keeps the scene it had";
  ASSERT_EQ(error_lines().size(), 1u);
  EXPECT_THAT(error_lines()[0], HasSubstr("good.json: /Third: [json.exception.type_error"));

  assets.write("templates/u.json", R"({"object": {"name": "Fourth"}})");
  runtime.load_scene("Good");
  runtime.load_pending_scene();
  EXPECT_TRUE(runtime.find("Fourth").alive()) << "the mended template was not read again";
}

TEST(BrokenSceneLists, RefuseTheRuntimeWithTheFileThePlaceAndTheFault) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {file_bytes(faults + "list-layer-40.json"),
       "list.json: layers: \"40\": layer 40 is not one of 0-31"},
      {R"({"scenes": [], "layers": {"eight": "Radar"}})",
       "list.json: layers: \"eight\": a layer key must be a number 0-31"},
      {R"({"scenes": [], "layers": {"-1": "Radar"}})", "list.json: layers: \"-1\": layer -1"},
      {R"({"scenes": [], "layers": {"8": 8}})",
       "list.json: layers: \"8\": [json.exception.type_error"},
      {R"({"scenes": [{"name": "A", "file": "a.json"}, {"name": 2}]})",
       "list.json: scenes[1]: \"name\" must be a text, got 2"},
      {R"({"scenes": {"name": "A"}})", "list.json: scenes: expected a list"},
      {R"({"scene": []})", "list.json: scenes: [json.exception.out_of_range"},
      {R"([1, 2])", "list.json: expected {\"scenes\": [...]}"},
      {R"({"scenes": [{"name": "A", "fi)", "list.json: [json.exception.parse_error"},
      {R"({"scenes": [], "persistent": [1e999]})", "list.json: [json.exception.out_of_range.406]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    AssetFolder assets;
    assets.write("list.json", c.text);
    try {
      Runtime runtime(make_memory_store(), assets.root(), install_engine);
      ADD_FAILURE() << "the list was accepted";
    } catch (const DataError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
    // A refused runtime leaves no game process behind: the next one can start.
    EXPECT_FALSE(Runtime::exists());
  }
}

}  // namespace
}  // namespace furrow::testing
