/*
 * Checks how assets are found by name or path, shared between users and refused when broken.
 * Requests go through the Assets of the fixture's runtime, and a failed load arrives as a
 * DataError whose text names the file and the fault.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/data/assets.hpp"
#include "engine/data/field_codec.hpp"
#include "support/runtime_fixture.hpp"

namespace furrow::testing {
namespace {

using ::testing::HasSubstr;

class AssetsTest : public RuntimeFixture {
 protected:
  Assets& assets() { return rt->assets(); }
};

TEST_F(AssetsTest, TextResourcesAreReadByPathAsUtf8) {
  EXPECT_EQ(assets().text("Core/words"), "greeting=hello\n问候=你好\n");
  EXPECT_THROW(assets().text("Core/missing"), DataError);
}

TEST_F(AssetsTest, PicturesAreFoundByPathWithTheirSize) {
  TextureRef badge = assets().picture("Core/badge");
  EXPECT_EQ(badge->name, "Core/badge");
  EXPECT_GT(badge->width, 0);
  EXPECT_EQ(assets().picture("Core/badge"), badge) << "loaded once";
  EXPECT_THROW(assets().picture("Core/none"), DataError);
}

TEST_F(AssetsTest, AFramedPictureCarriesTheBorderOfItsSliceFile) {
  // The border comes from a .slice.json file beside the picture; without one it is 0.
  EXPECT_EQ(assets().texture("ui_frame")->border, 4);
  EXPECT_EQ(assets().texture("ui_panel")->border, 0) << "no slice file: stretched whole";
  const struct {
    const char* name;
    // Part of the fault expected in the message. A border of 8 on both sides would use up all 16
    // pixels and leave no middle to stretch.
    const char* says;
  } broken[] = {{"ui_frame_too_wide", "border 8 does not fit the picture's 16 x 16 pixels"},
                {"ui_frame_broken", "expected {\"border\": pixels}"}};
  for (const auto& c : broken) {
    // Caught by hand because the text is checked too. ADD_FAILURE does not leave the test, so the
    // other case still runs.
    try {
      assets().texture(c.name);
      ADD_FAILURE() << c.name << " must not load";
    } catch (const DataError& e) {
      EXPECT_THAT(e.what(), HasSubstr(std::string(c.name) + ".slice.json"));
      EXPECT_THAT(e.what(), HasSubstr(c.says));
    }
  }
}

TEST_F(AssetsTest, MaterialsAreSharedAndCarryTheirTextureTransforms) {
  MaterialRef paint = assets().material("core_paint");
  EXPECT_EQ(paint->main_texture->name, "core_red");
  EXPECT_EQ(paint->texture_transform("_BumpMap").offset, glm::vec2(0.5f, 0));
  EXPECT_EQ(paint->texture_transform("_MainTex").scale, glm::vec2(1, 1));
  // The change is made through one handle and read through another way of loading, which must give
  // the same material and not a fresh copy.
  paint->main_texture = assets().texture("ui_panel");
  EXPECT_EQ(load_asset<Material>("core_paint")->main_texture->name, "ui_panel")
      << "every user of a material sees a change made to it";
}

TEST_F(AssetsTest, BrokenOrUnknownAssetsNameWhatIsWrong) {
  try {
    assets().material("core_bad");
    FAIL() << "a colour of two numbers must not load";
  } catch (const DataError& e) {
    EXPECT_THAT(e.what(), HasSubstr("core_bad.json"));
  }
  EXPECT_THROW(assets().material("nothing"), DataError);
  EXPECT_THROW(assets().texture("nothing"), DataError);
  EXPECT_THROW(assets().clip("nothing"), DataError);
}

}  // namespace
}  // namespace furrow::testing
