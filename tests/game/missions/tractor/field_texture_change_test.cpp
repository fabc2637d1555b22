/*
 * Checks which texture a mission puts on the field's material when the scene starts. A scene is
 * opened with a mission number and a material, and the test then reads the material's main
 * texture. The material is shared and belongs to the test, so its look outlives a relaunch.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/data/assets.hpp"
#include "game/game_fixture.hpp"
#include "game/missions/tractor/field_texture_change.hpp"
#include "game/shell/MainMenu.hpp"

namespace furrow::game {
namespace {

class FieldTextureChangeTest : public TestAssetsFixture {
 protected:
  void open_scene(int mission, MaterialRef material) {
    MainMenu::levelNo = mission;
    ObjectRef holder = rt->create_object("FieldLook");
    holder->set_active(false);
    auto& look = rt->add_component<field_texture_change>(*holder);
    look.fieldMaterial = std::move(material);
    look.cultivatedTexture = cultivated;
    look.seeded = seeded;
    look.default1 = plain;
    holder->set_active(true);
  }

  TextureRef cultivated = texture("cultivated"), seeded = texture("seeded"),
             plain = texture("default"), earlier = texture("earlier");
};

TEST_F(FieldTextureChangeTest, TheMissionChoosesTheFieldsLook) {
  for (int mission = 0; mission <= 15; ++mission) {
    relaunch();
    auto material = std::make_shared<Material>();
    // This texture is not among the three given to the component, so finding it afterwards proves
    // the mission left the material alone and did not set default1.
    material->main_texture = earlier;
    open_scene(mission, material);
    TextureRef expected = earlier;
    if (mission == 3 || mission == 4) expected = cultivated;
    if (mission >= 5 && mission <= 7) expected = seeded;
    EXPECT_EQ(material->main_texture, expected) << "mission " << mission;
  }
}

TEST_F(FieldTextureChangeTest, TheSeededLookStaysOnTheSharedMaterialIntoALaterMission) {
  auto material = std::make_shared<Material>();
  material->main_texture = plain;
  open_scene(6, material);
  relaunch();
  // Mission 2 sets no look of its own, so the seeded texture from mission 6 remains.
  open_scene(2, material);
  EXPECT_EQ(material->main_texture, seeded);
}

TEST_F(FieldTextureChangeTest, AMissingMaterialIsReportedOnlyWhereALookIsSet) {
  open_scene(1, nullptr);
  EXPECT_TRUE(error_lines().empty());
  // Both scenes run without a relaunch between them, so the single error counted below belongs to
  // mission 5.
  open_scene(5, nullptr);
  EXPECT_EQ(error_lines().size(), 1u);
}

}  // namespace
}  // namespace furrow::game
