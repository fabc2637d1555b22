/*
 * Checks the immediate-mode GUI pass and the skin files that style it. A component issues its draw
 * calls from on_gui and learns from the button call itself whether it was tapped, so a tap has to
 * be queued before the frame that should see it. What a pass drew stays readable until the next
 * one completes. The skin tests read JSON files and expect a DataError for content that does not
 * fit.
 */
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui_fixture.hpp"

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Draws a title, a "Play" button on the left half and a "Quit" button over the same place;
// writes down what the buttons answered each pass.
class Menu : public Behaviour {
  FURROW_COMPONENT(Menu)
 public:
  bool visible = true;
  std::vector<std::string> answers;

  void on_gui() override {
    if (!visible) return;
    Gui& gui = runtime().system<Gui>();
    gui.label({0, 0, 1, 0.1f}, "Furrow");
    if (gui.button({0, 0.5f, 0.5f, 0.5f}, "Play")) answers.push_back("Play");
    if (gui.button({0, 0.5f, 0.5f, 0.5f}, "Quit")) answers.push_back("Quit");
    gui.texture({0.9f, 0, 0.1f, 0.1f}, nullptr);
  }
};

class GuiPass : public UiFixture {
 protected:
  GuiPass() : menu(rt->add_component<Menu>(*target)) {}
  Menu& menu;
};

TEST_F(GuiPass, AButtonAnswersATapInsideItsRectOnlyInThatFrame) {
  input().tap({0.25f, 0.75f});
  input().tap({0.75f, 0.75f});  // outside both buttons
  frames(1);
  EXPECT_THAT(menu.answers, ElementsAre("Play")) << "a tap answers one button, the first asked";
  frames(2);
  EXPECT_THAT(menu.answers, ElementsAre("Play"));
  input().tap({0.25f, 0.75f});
  // Both taps lie in the shared rectangle. Play takes one and is not offered the other, which is
  // left for Quit, hence one new answer from each.
  input().tap({0.3f, 0.8f});
  frames(1);
  EXPECT_THAT(menu.answers, ElementsAre("Play", "Play", "Quit"));
}

TEST_F(GuiPass, ATapReachesBothTheCanvasAndTheGuiPass) {
  // The canvas button covers the lower half of the screen, so the tap at (0.25, 0.75) falls on it
  // and on Play; neither side uses the tap up for the other.
  named_button("Start", canvas("Canvas"), {0, 0.5f, 1, 0.5f});
  input().tap({0.25f, 0.75f});
  frames(1);
  EXPECT_THAT(recorder->calls, ElementsAre("Say Start"));
  EXPECT_THAT(menu.answers, ElementsAre("Play"));
}

TEST_F(GuiPass, TheLastCompletedPassKeepsWhatItDrew) {
  EXPECT_THAT(gui().last_pass(), IsEmpty());
  frames(1);
  const auto& drawn = gui().last_pass();
  // One label, two buttons and a texture: the null picture is still recorded as an item.
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0].kind, GuiItem::Kind::label);
  EXPECT_EQ(drawn[1].kind, GuiItem::Kind::button);
  EXPECT_EQ(drawn[3].kind, GuiItem::Kind::texture);
  EXPECT_EQ(drawn[1].rect, (Rect{0, 0.5f, 0.5f, 0.5f}));
  EXPECT_TRUE(gui().drew_label("Furrow"));
  EXPECT_TRUE(gui().drew_label("Quit")) << "button texts count as labels";
  EXPECT_FALSE(gui().drew_label("Furro"));

  menu.visible = false;
  // A pass in which nothing is drawn still replaces the one before it.
  frames(1);
  EXPECT_THAT(gui().last_pass(), IsEmpty());
  EXPECT_FALSE(gui().drew_label("Furrow"));
}

TEST_F(GuiPass, DrawingOutsideThePassIsRefused) {
  EXPECT_THROW(gui().label({0, 0, 1, 1}, "Hi"), std::logic_error);
  // A frame is run first to show that drawing is refused after a pass has ended as well as before
  // the first one.
  frames(1);
  EXPECT_THROW(gui().button({0, 0, 1, 1}, "Hi"), std::logic_error);
}

TEST_F(GuiPass, AFailingOnGuiLeavesThePassToTheOthers) {
  class Broken : public Behaviour {
    FURROW_COMPONENT(Broken)
   public:
    void on_gui() override {
      // Drawn before the throw and still part of the finished pass: the exception ends this
      // component's turn without undoing its items.
      runtime().system<Gui>().label({0, 0, 1, 1}, "half");
      throw std::runtime_error("no font");
    }
  };
  rt->add_component<Broken>(*target);
  frames(1);
  EXPECT_TRUE(gui().drew_label("half"));
  EXPECT_TRUE(gui().drew_label("Furrow"));
  EXPECT_THAT(error_lines(), ElementsAre(HasSubstr("on_gui: no font")));
}

using Skins = UiFixture;

TEST_F(Skins, ASkinFileGivesNamedAndNumberedStyles) {
  SkinRef skin = gui().skin("ui_farm");
  EXPECT_EQ(skin, gui().skin("ui_farm")) << "read once, shared";
  EXPECT_EQ(skin->name, "ui_farm");
  EXPECT_EQ(skin->button.font_size, 28);
  EXPECT_EQ(skin->button.alignment, TextAlignment::middle_center) << "keys not given stay";
  ASSERT_EQ(skin->styles.size(), 2u);
  const GuiStyle& title = skin->style("title");
  // Comparing addresses shows that name and index lead to the same style object, not to equal
  // copies.
  EXPECT_EQ(&title, &skin->style(0));
  EXPECT_EQ(title.font_size, 40);
  EXPECT_EQ(title.text_color, glm::vec4(1, 0.5f, 0, 1));
  EXPECT_EQ(title.alignment, TextAlignment::upper_center);
  ASSERT_TRUE(skin->style(1).background);
  EXPECT_EQ(skin->style(1).background->name, "ui_panel");
  EXPECT_THROW(skin->style(2), std::out_of_range);
  EXPECT_THROW(skin->style("missing"), std::out_of_range);
  EXPECT_THROW(gui().skin("ui_nothing_here"), DataError);
}

TEST_F(Skins, ABrokenSkinFileNamesTheFileAndTheFault) {
  struct Case {
    const char* content;
    const char* fault;
  };
  const std::vector<Case> cases = {
      {R"({"styles": [{"name": "a"}, {"fontSize": "big"}]})",
       "styles: [1]: 'fontSize': expected an int"},
      {R"({"label": {"alignment": "Middle"}})", "label: 'alignment': expected one of"},
      {R"({"box": {"background": "no_such_texture"}})", "unknown texture 'no_such_texture'"},
      {R"({"buttons": {}})", "buttons: unknown key"},
      {R"({"styles": [)", "parse error"},
  };
  auto file = std::filesystem::temp_directory_path() / "ui_broken_skin.json";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    // The temporary stream closes at the end of this statement, so the text is written out before
    // load_skin opens the file; opening it also truncates the previous case's text.
    std::ofstream(file) << c.content;
    try {
      load_skin(file, "broken", rt->assets());
      ADD_FAILURE() << "loaded";
    } catch (const DataError& e) {
      EXPECT_THAT(e.what(), HasSubstr(file.string() + ": "));
      EXPECT_THAT(e.what(), HasSubstr(c.fault));
    }
  }
  std::filesystem::remove(file);
}

TEST_F(Skins, ASkinFieldIsSetByName) {
  class UiSkinHolder : public Behaviour {
    FURROW_COMPONENT(UiSkinHolder)
   public:
    SkinRef skin;
    static void describe(ClassInfo<UiSkinHolder>& c) { c.field("skin", &UiSkinHolder::skin); }
  };
  const TypeInfo& type = registry().add<UiSkinHolder>();
  auto& hud = rt->add_component<UiSkinHolder>(*target);
  // read() takes a RefReader, but a skin is found by its name, so this one can answer every id
  // with an empty reference.
  struct NoIds : RefReader {
    ObjectRef object(const std::string&) const override { return {}; }
  };
  type.field("skin")->read(hud, "ui_farm", NoIds{});
  EXPECT_EQ(hud.skin, gui().skin("ui_farm"));
  EXPECT_THROW(type.field("skin")->read(hud, 3, NoIds{}), DataError);
}

}  // namespace
}  // namespace furrow::testing
