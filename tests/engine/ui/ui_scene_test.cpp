/*
 * Builds scenes from JSON files and checks that the UI in them behaves as its fields say. After
 * loading, a test queues taps or key presses, runs a frame and reads the recorder that belongs to
 * the scene. A fault in a click list stops the load with a DataError that names the object and
 * field, while a wrong key name lets the scene load and shows up as an error line.
 */
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/data/scene_file.hpp"
#include "ui_fixture.hpp"

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class UiScene : public UiFixture {
 protected:
  // The objects are built as a whole before awaken() runs, so a load that throws never reaches it.
  std::vector<ObjectRef> load(const std::filesystem::path& file) {
    auto roots = build_scene_file(*rt, file);
    rt->awaken(roots);
    return roots;
  }
  // Not the fixture's own recorder, which sits on "Target": the actions in these scenes aim at the
  // one on MenuTarget.
  UiRecorder& scene_recorder() { return object("MenuTarget")->require<UiRecorder>(); }
};

TEST_F(UiScene, AMenuWithAClickListLoadsAndAnswersATap) {
  load(FURROW_TEST_DIR "/assets/scenes/ui_menu.json");
  GameObject& play = *object("Play");
  EXPECT_EQ(play.require<RectTransform>().screen_rect(), (Rect{0.25f, 0.25f, 0.25f, 0.25f}));
  EXPECT_EQ(play.require<Button>().on_click().size(), 3u);
  const Image& image = play.require<Image>();
  EXPECT_EQ(image.fill_amount(), 1) << "clamped as it loads";
  EXPECT_EQ(image.fill_method(), FillMethod::horizontal);
  ASSERT_TRUE(image.picture());
  EXPECT_EQ(image.picture()->name, "ui_panel");
  const Label& title = object("Title")->require<Label>();
  EXPECT_EQ(title.text(), "Furrow");
  EXPECT_EQ(title.alignment(), TextAlignment::middle_center);
  EXPECT_TRUE(title.drawn());

  input().tap({0.3f, 0.3f});
  frames(1);
  // The click list begins with Count 3, as the write-back test shows, so Ping is recorded before
  // that list runs.
  EXPECT_THAT(scene_recorder().calls, ElementsAre("Ping", "Count 3", "Say play"));
  EXPECT_FALSE(object("Title")->active_self());
  EXPECT_FALSE(title.drawn());
}

TEST_F(UiScene, ANonInteractableToggleFromTheFileIsRefused) {
  load(FURROW_TEST_DIR "/assets/scenes/ui_menu.json");
  Toggle& music = object("Music")->require<Toggle>();
  EXPECT_TRUE(music.is_on());
  // The refusal leaves the toggle and its list alone: the single Count 0 below comes from the
  // later tap.
  EXPECT_THROW(input().click(music), InputRefused);
  music.set_interactable(true);
  input().tap({0.7f, 0.7f});
  frames(1);
  EXPECT_FALSE(music.is_on());
  EXPECT_THAT(scene_recorder().calls, ElementsAre("Count 0"));
}

TEST_F(UiScene, ABrokenClickListFailsTheLoadNamingTheObjectAndTheFault) {
  struct Case {
    const char* action;
    const char* fault;
  };
  const std::vector<Case> cases = {
      {R"({"target": "t", "component": "Tractor", "operation": "Drive"})",
       "unknown component type 'Tractor'"},
      {R"({"target": "t", "component": "UiRecorder", "operation": "Jump"})",
       "UiRecorder has no operation 'Jump'"},
      {R"({"target": "t", "component": "GameObject", "operation": "Destroy"})",
       "GameObject has no operation 'Destroy'"},
      {R"({"target": "ghost", "component": "UiRecorder", "operation": "Ping"})",
       "unknown id 'ghost'"},
      {R"({"component": "UiRecorder", "operation": "Ping"})", "needs \"target\""},
      {R"({"target": "t", "component": "UiRecorder"})", "needs \"operation\""},
      {R"({"target": "t", "component": "UiRecorder", "operation": "Count", "argument": [1]})",
       "expected an int, a number or a text, got [1]"},
      {R"({"target": "t", "component": "UiRecorder", "operation": "Count", "argument": true})",
       "got true"},
      {R"({"target": "t", "component": "UiRecorder", "operation": "Ping", "arg": 1})",
       "unknown key 'arg'"},
      {R"("t.Ping")", "expected a click action object"},
  };
  auto file = std::filesystem::temp_directory_path() / "ui_broken_click_list.json";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    // The action is pasted in as the only entry of the button's click list, hence the index [0] in
    // the message. Object "t" is there as a valid target, and the temporary stream closes when
    // this statement ends, so the file is complete before it is read.
    std::ofstream(file)
        << R"({"objects": [{"id": "t", "name": "T", "components": [{"type": "UiRecorder"}]},
        {"name": "Canvas", "children": [{"name": "Go", "components": [{"type": "Button", "onClick": [)"
        << c.action << "]}]}]}]}";
    try {
      build_scene_file(*rt, file);
      ADD_FAILURE() << "loaded";
    } catch (const DataError& e) {
      EXPECT_THAT(e.what(), HasSubstr(": /Canvas/Go: Button: field 'onClick': [0]: "));
      EXPECT_THAT(e.what(), HasSubstr(c.fault));
    }
  }
  std::filesystem::remove(file);
}

TEST_F(UiScene, AClickListWritesBackAsItWasRead) {
  load(FURROW_TEST_DIR "/assets/scenes/ui_menu.json");
  // Writes a reference as the object's path, so a target is compared by where it stands in the
  // scene.
  struct Paths : RefWriter {
    nlohmann::json object(ObjectRef object) const override { return object->path(); }
  };
  const Button& play = object("Play")->require<Button>();
  nlohmann::json written = registry().of(play).field("onClick")->write(play, Paths{});
  EXPECT_EQ(written[0], (nlohmann::json{{"target", "/MenuTarget"},
                                        {"component", "UiRecorder"},
                                        {"operation", "Count"},
                                        {"argument", 3}}));
  // A flag argument comes back as the JSON value false, not as the number 0.
  EXPECT_EQ(written[2]["argument"], false);
}

// A key's click list runs once per press of that key, also while the game is paused; a key name
// that does not exist is reported once, naming the object, and answers nothing.
TEST_F(UiScene, AKeyActionRunsItsListOnEachPressOfItsKey) {
  load(FURROW_TEST_DIR "/assets/scenes/ui_keys.json");
  // With the scale at 0 the game is paused, yet each call to frame() still delivers input.
  rt->set_time_scale(0);
  rt->frame(0.02);
  input().press_key("Escape");
  rt->frame(0.02);
  rt->frame(0.02);
  input().release_key("Escape");
  // The release before it makes this a new press although both fall in the same frame, so the list
  // runs a second time. The frame before, with the key merely held, added no run.
  input().press_key("Escape");
  rt->frame(0.02);
  EXPECT_THAT(scene_recorder().calls, ElementsAre("Say back", "Say back"));
  const auto errors = error_lines();
  // Four frames have run by now, so a single line shows that the wrong name is not reported again
  // each frame.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("/Typo"));
  EXPECT_THAT(errors[0], HasSubstr("Bakc"));
}

}  // namespace
}  // namespace furrow::testing
