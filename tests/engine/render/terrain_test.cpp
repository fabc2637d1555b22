/*
 * Blocks of per-cell layer weights are read from and written to terrains of the built render
 * scene, and a revision counter ties these writes to the renderer. An accepted write raises the
 * revision, a refused one leaves it alone, and the headless renderer's upload records must follow
 * it frame by frame. Other tests load weights from a picture or from initial values, map world
 * points to cells and heights, and look for load errors in the log. The fixture builds the scene
 * before a test body starts, so load errors are already logged by then.
 */
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "render_fixture.hpp"

namespace furrow::testing {
namespace {

using ::testing::HasSubstr;

class TerrainTest : public RenderFixture {
 protected:
  // The yard: 3 × 2 cells, 3 layers, every cell {0.25, 0.75, 0}.
  Terrain& yard() { return on<Terrain>("Yard"); }
};

// A block fits when its start plus its size stays within 3 × 2: 1 + 3 = 4 is too wide, while 3 + 0
// = 3 still fits because the block is empty.
TEST_F(TerrainTest, BlocksOutsideTheMapAreRefusedAndLeaveTheRevision) {
  struct Case {
    const char* what;
    int x, y, width, height;
    bool fits;
  };
  const Case cases[] = {
      {"the whole map", 0, 0, 3, 2, true},
      {"the last cell", 2, 1, 1, 1, true},
      {"an empty block at the far corner", 3, 2, 0, 0, true},
      {"one column too wide", 1, 0, 3, 1, false},
      {"one row too tall", 0, 1, 1, 2, false},
      {"left of the map", -1, 0, 1, 1, false},
      {"above the map", 0, -1, 1, 1, false},
      {"negative width", 1, 1, -1, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one yard and accepted ones raise its revision, so each case takes its own
    // starting value.
    auto before = yard().revision();
    if (c.fits) {
      AlphaBlock block = yard().get_alphamaps(c.x, c.y, c.width, c.height);
      EXPECT_EQ(block.width, c.width);
      EXPECT_EQ(block.layers, 3);
      yard().set_alphamaps(c.x, c.y, block);
      EXPECT_EQ(yard().revision(), before + 1);
    } else {
      EXPECT_THROW(yard().get_alphamaps(c.x, c.y, c.width, c.height), std::out_of_range);
      // The block is built with sizes clamped to zero or more, then its width is overwritten, so
      // that the write sees the refused width, -1 included.
      AlphaBlock block(std::max(c.width, 0), std::max(c.height, 0), 3);
      block.width = c.width;
      EXPECT_ANY_THROW(yard().set_alphamaps(c.x, c.y, block));
      EXPECT_EQ(yard().revision(), before);
    }
  }
}

TEST_F(TerrainTest, ABlockWithAnotherLayerCountIsRefused) {
  auto before = yard().revision();
  // One cell at (0, 0) fits the map, which leaves the 4 layers against the yard's 3 as the reason
  // for refusal.
  EXPECT_THROW(yard().set_alphamaps(0, 0, AlphaBlock(1, 1, 4)), std::invalid_argument);
  EXPECT_EQ(yard().revision(), before);
}

TEST_F(TerrainTest, WritesLandInPlaceAndEachOneBumpsTheRevision) {
  // Two cells written at (1, 1) cover (1, 1) and (2, 1), so the block's own cell (1, 0) is read
  // back below as (2, 1). Weights not set here are expected to land as 0.
  AlphaBlock paint(2, 1, 3);
  paint.at(0, 0, 2) = 1;
  paint.at(1, 0, 1) = 1;
  auto before = yard().revision();
  yard().set_alphamaps(1, 1, paint);
  yard().set_alphamaps(1, 1, paint);  // the same values again still count as a write
  EXPECT_EQ(yard().revision(), before + 2);

  AlphaBlock all = yard().get_alphamaps(0, 0, 3, 2);
  EXPECT_FLOAT_EQ(all.at(1, 1, 2), 1);
  EXPECT_FLOAT_EQ(all.at(1, 1, 0), 0);
  EXPECT_FLOAT_EQ(all.at(2, 1, 1), 1);
  EXPECT_FLOAT_EQ(all.at(0, 1, 0), 0.25f);  // untouched cells keep their weights
  EXPECT_FLOAT_EQ(all.at(1, 0, 1), 0.75f);
}

TEST_F(TerrainTest, TheRendererUploadsAnAlphaMapOncePerRevision) {
  frames(1);
  // This counter keeps running over frames, so later checks compare it with the first total.
  auto first = screen().terrain_uploads();
  EXPECT_EQ(first, 4u);  // every terrain once, when it first shows
  frames(2);
  EXPECT_EQ(screen().terrain_uploads(), first);

  // Writing a cell's own weights back changes no value but raises the revision, and that alone
  // must cause one upload.
  yard().set_alphamaps(0, 0, yard().get_alphamaps(0, 0, 1, 1));
  frames(1);
  ASSERT_EQ(screen().last_frame().uploads.size(), 1u);
  // Comparing addresses proves that the upload belongs to this very terrain and not to an equal
  // one.
  EXPECT_EQ(&screen().last_frame().uploads[0].terrain.get(), &yard());
  EXPECT_EQ(screen().last_frame().uploads[0].revision, yard().revision());
  frames(1);
  EXPECT_EQ(screen().terrain_uploads(), first + 1);
}

TEST_F(TerrainTest, AnRgbaPictureGivesFourLayersOfWeights) {
  Terrain& field = on<Terrain>("Field");
  ASSERT_EQ(field.alphamap_width(), 4);
  ASSERT_EQ(field.alphamap_height(), 2);
  ASSERT_EQ(field.layers(), 4);
  // In the upper row cell x is wholly layer x; the first cell of the lower row mixes 0.2, 0.4 and
  // 0.4, which add up to 1.
  AlphaBlock all = field.get_alphamaps(0, 0, 4, 2);
  for (int layer = 0; layer < 4; ++layer) {
    EXPECT_FLOAT_EQ(all.at(layer, 0, layer), 1) << "cell " << layer << " is all layer " << layer;
  }
  EXPECT_NEAR(all.at(0, 1, 0), 0.2f, 1e-3);
  EXPECT_NEAR(all.at(0, 1, 1), 0.4f, 1e-3);
  EXPECT_NEAR(all.at(0, 1, 3), 0.4f, 1e-3);
  EXPECT_FLOAT_EQ(all.at(2, 1, 3), 0);
}

TEST_F(TerrainTest, LayersAreFoundByTheirTextureNames) {
  EXPECT_EQ(yard().layer_index("render_soil"), 0);
  EXPECT_EQ(yard().layer_index("render_grass"), 1);  // the first layer with it
  EXPECT_EQ(yard().layer_index("core_red"), -1);
}

TEST_F(TerrainTest, InitialWeightsFillEveryCellAndPadTheOtherLayers) {
  // Two weights are given for three layers, so the third must read 0 in all six cells.
  AlphaBlock all = yard().get_alphamaps(0, 0, 3, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_FLOAT_EQ(all.at(x, y, 0), 0.25f);
      EXPECT_FLOAT_EQ(all.at(x, y, 1), 0.75f);
      EXPECT_FLOAT_EQ(all.at(x, y, 2), 0);
    }
  }
}

TEST_F(TerrainTest, BadTerrainDataIsReportedAtLoad) {
  struct Case {
    const char* object;
    const char* cause;
  };
  const Case cases[] = {
      {"Overfull", "more weights than the terrain has layers"},
      {"Lopsided", "a heightmap is square"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    // Both bad terrains come from the same scene and log to the same place, so each case looks for
    // its line among the others.
    EXPECT_THAT(error_lines(),
                ::testing::Contains(::testing::AllOf(
                    HasSubstr(std::string("Terrain on /") + c.object + ": on_create"),
                    HasSubstr(c.cause))));
  }
}

TEST_F(TerrainTest, WorldPointsMapToCellsAndHeights) {
  Terrain& field = on<Terrain>("Field");  // at (10, 2, 20), 40 × 10 × 20 m, 4 × 2 cells
  struct Case {
    glm::vec3 at;
    glm::ivec2 cell;
  };
  // Offsets from the object are divided by 10 m and rounded down: 29.9 gives 19.9 / 10, so column
  // 1, and 9.9 / 10, so row 0. The far corner would give column 4 and row 2, one past the end, and
  // is clamped to (3, 1).
  const Case cases[] = {
      {{10, 0, 20}, {0, 0}},                               // the corner at the object's position
      {{29.9f, 0, 29.9f}, {1, 0}},                         // cells are 10 m each way
      {{30, 0, 30}, {2, 1}},       {{50, 0, 40}, {3, 1}},  // the far corner
      {{-100, 0, 100}, {0, 1}},                            // outside: clamped to the edge
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.z);
    EXPECT_EQ(field.alphamap_cell(c.at), c.cell);
  }
  // Heights rise along X: 0, 127 and 255 of 255 in the picture, of the 10 m height, above y = 2.
  EXPECT_NEAR(field.sample_height({30, 0, 30}), 2 + 10 * (127 / 255.0f), 1e-3);
  // With three samples over 40 m, x = 20 lies halfway between the first two, so the height blends
  // 0 and 127 into 63.5.
  EXPECT_NEAR(field.sample_height({20, 0, 25}), 2 + 10 * (63.5f / 255.0f), 1e-3);
  EXPECT_NEAR(field.sample_height({50, 0, 40}), 12, 1e-3);
  EXPECT_NEAR(field.sample_height({-100, 0, 100}), 2, 1e-3);
}

TEST_F(TerrainTest, AFreshAlphaMapReplacesTheOldOne) {
  auto before = yard().revision();
  yard().reset_alphamap(8, 4, {0, 1});
  EXPECT_EQ(yard().alphamap_width(), 8);
  EXPECT_EQ(yard().alphamap_height(), 4);
  EXPECT_EQ(yard().layers(), 3);  // the layer textures decide the count
  // A 1 × 1 block read at the last cell has its own origin, hence the index (0, 0).
  EXPECT_FLOAT_EQ(yard().get_alphamaps(7, 3, 1, 1).at(0, 0, 1), 1);
  EXPECT_GT(yard().revision(), before);
}

}  // namespace
}  // namespace furrow::testing
