/*
 * Checks that a painter component reads the stored tractor colour and applies it to two materials:
 * a texture on one and a plain colour on the other. The scene helper fills in the component while
 * its object is inactive and then activates it, so the stored text and the materials' starting
 * state must be in place before the helper is called.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/data/assets.hpp"
#include "engine/store/profile_store.hpp"
#include "game/game_fixture.hpp"
#include "game/shell/tractorSelection.hpp"

namespace furrow::game {
namespace {

// The gameplay scene's painter, with one texture and one model paint colour per colour, and
// materials saved in grey.
class TractorSelectionTest : public TestAssetsFixture {
 protected:
  tractorSelection& open_scene(MaterialRef material) {
    ObjectRef holder = rt->create_object("TractorPaint");
    // The holder stays inactive while the fields are filled, because the component paints as it is
    // created and would otherwise find them empty.
    holder->set_active(false);
    tractorSelection& painter = rt->add_component<tractorSelection>(*holder);
    painter.tractorMaterial = std::move(material);
    painter.redtractor = red;
    painter.greentractor = green;
    painter.orangeTractor = orange;
    painter.bluTractor = blue;
    painter.modelPaint = model_paint;
    // Same order as the texture fields above: red, green, orange, blue.
    painter.paintColors = {kRed, kGreen, kOrange, kBlue};
    holder->set_active(true);
    return painter;
  }

  static constexpr glm::vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kOrange{1, 0.5f, 0, 1},
      kBlue{0, 0, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};
  MaterialRef model_paint = std::make_shared<Material>();
  TextureRef red = texture("red"), green = texture("green"), orange = texture("orange"),
             blue = texture("blue"), grey = texture("grey");
};

TEST_F(TractorSelectionTest, PaintsTheSharedMaterialInTheStoredColour) {
  struct Case {
    std::string stored;
    std::string painted;
    glm::vec4 model_colour;
  };
  // Names match exactly, including case: "Green", an empty text and an unknown colour leave both
  // materials grey.
  const Case cases[] = {{"red", "red", kRed},          {"green", "green", kGreen},
                        {"orange", "orange", kOrange}, {"blue", "blue", kBlue},
                        {"Green", "grey", kGrey},      {"", "grey", kGrey},
                        {"purple", "grey", kGrey}};
  for (const Case& c : cases) {
    relaunch();
    store->write_text("tractor", c.stored);
    auto material = std::make_shared<Material>();
    material->main_texture = grey;
    // This material is shared by the whole table, so without the reset a row that paints nothing
    // would still show the previous row's colour.
    model_paint->color = kGrey;
    open_scene(material);
    ASSERT_TRUE(material->main_texture) << c.stored;
    EXPECT_EQ(material->main_texture->name, c.painted) << "stored \"" << c.stored << "\"";
    EXPECT_EQ(model_paint->color, c.model_colour) << "stored \"" << c.stored << "\"";
  }
}

TEST_F(TractorSelectionTest, PaintingHappensAtCreationBeforeTheSceneStarts) {
  store->write_text("tractor", "orange");
  auto material = std::make_shared<Material>();
  // No frame is run after this, so the texture must already be set when activation returns.
  open_scene(material);
  EXPECT_EQ(material->main_texture, orange);
}

TEST_F(TractorSelectionTest, AMissingMaterialIsReportedNotACrash) {
  store->write_text("tractor", "blue");
  open_scene(nullptr);
  EXPECT_EQ(error_lines().size(), 1u);
}

}  // namespace
}  // namespace furrow::game
