/*
 * Checks the repainting of one terrain layer onto another over the whole alpha map. In each cell
 * the target layer takes the larger of the two weights and the source layer drops to 0.
 * TerrainColour does this for layers 1 and 2 of the component's terrain, while the static
 * UpdateTerrainTexture takes any terrain and pair of layers. The fixture's cells have differing
 * weights, so a sum, a plain copy or a skipped cell would show.
 */
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/terrain.hpp"
#include "game/game_fixture.hpp"
#include "game/missions/tractor/TerrainTextureChanger.hpp"

namespace furrow::game {
namespace {

// A 3 × 2 alpha map of four layers, each cell with its own weights.
class TerrainTextureChangerTest : public TestAssetsFixture {
 protected:
  TerrainTextureChangerTest() {
    ObjectRef ground = rt->create_object("Terrain");
    terrain = rt->add_component<Terrain>(*ground);
    // Sets the map's size and its four layers first; the block written below must fit them.
    terrain->reset_alphamap(3, 2, {1, 0, 0, 0});
    AlphaBlock cells(3, 2, 4);
    // The member has its initializer at its declaration, so it is already filled when this
    // constructor body runs.
    cells.weights = before;
    terrain->set_alphamaps(0, 0, cells);

    ObjectRef holder = rt->create_object("Changer");
    holder->set_active(false);
    auto& made = rt->add_component<TerrainTextureChanger>(*holder);
    made.terrain = ground;
    holder->set_active(true);
    changer = made;
  }

  // Reads all 24 weights in the order of the table below: cell by cell along a row, the four
  // layers of a cell together.
  std::vector<float> weights() const { return terrain->get_alphamaps(0, 0, 3, 2).weights; }

  // Layers 0…3 of the cells (0, 0), (1, 0), (2, 0), (0, 1), (1, 1), (2, 1).
  const std::vector<float> before = {0.1f,  0.6f,  0.3f,  0.0f,   //
                                     0.05f, 0.2f,  0.7f,  0.05f,  //
                                     1.0f,  0.0f,  0.0f,  0.0f,   //
                                     0.0f,  0.0f,  1.0f,  0.0f,   //
                                     0.0f,  1.0f,  0.0f,  0.0f,   //
                                     0.25f, 0.25f, 0.25f, 0.25f};
  Ref<Terrain> terrain;
  Ref<TerrainTextureChanger> changer;
};

TEST_F(TerrainTextureChangerTest, TerrainColourMovesLayerOneOntoLayerTwoInEveryCell) {
  auto revision = terrain->revision();
  // In cell (0, 0) layer 2 becomes 0.6, the larger of 0.6 and 0.3; in (1, 0) it keeps its 0.7
  // against 0.2. The weights are not scaled back to a sum of 1: the first cell ends at 0.7.
  changer->TerrainColour();
  const std::vector<float> after = {0.1f,  0.0f, 0.6f,  0.0f,   //
                                    0.05f, 0.0f, 0.7f,  0.05f,  //
                                    1.0f,  0.0f, 0.0f,  0.0f,   //
                                    0.0f,  0.0f, 1.0f,  0.0f,   //
                                    0.0f,  0.0f, 1.0f,  0.0f,   //
                                    0.25f, 0.0f, 0.25f, 0.25f};
  EXPECT_EQ(weights(), after);
  EXPECT_GT(terrain->revision(), revision);
}

TEST_F(TerrainTextureChangerTest, AnyPairOfLayersCanBeRepainted) {
  // The source has the higher index here, and the same rule holds: cell (0, 0) gets 0.3 in layer
  // 0, the larger of 0.1 and 0.3.
  TerrainTextureChanger::UpdateTerrainTexture(*terrain, 2, 0);
  const std::vector<float> after = {0.3f,  0.6f,  0.0f, 0.0f,   //
                                    0.7f,  0.2f,  0.0f, 0.05f,  //
                                    1.0f,  0.0f,  0.0f, 0.0f,   //
                                    1.0f,  0.0f,  0.0f, 0.0f,   //
                                    0.0f,  1.0f,  0.0f, 0.0f,   //
                                    0.25f, 0.25f, 0.0f, 0.25f};
  EXPECT_EQ(weights(), after);
}

TEST_F(TerrainTextureChangerTest, RepaintingALayerOntoItselfKeepsIt) {
  // Taking the larger weight and then clearing the source would wipe the layer when source and
  // target are the same.
  TerrainTextureChanger::UpdateTerrainTexture(*terrain, 1, 1);
  EXPECT_EQ(weights(), before);
}

TEST_F(TerrainTextureChangerTest, LayersTheTerrainLacksLeaveTheMapAsItIs) {
  // Valid layers are 0 to 3; the pairs put an index just past each end, once as source and once as
  // target.
  for (auto [from, to] : {std::pair{1, 4}, {4, 2}, {-1, 2}, {1, -1}}) {
    EXPECT_THROW(TerrainTextureChanger::UpdateTerrainTexture(*terrain, from, to), std::out_of_range)
        << from << " " << to;
    // The map must be unchanged after the throw, so both indices have to be checked before the
    // first write.
    EXPECT_EQ(weights(), before) << from << " " << to;
  }
}

TEST_F(TerrainTextureChangerTest, TerrainColourOnATwoLayerTerrainFailsWithoutWriting) {
  // Layer 1 exists but layer 2 does not, so TerrainColour has a source and no target.
  terrain->reset_alphamap(2, 2, {0.5f, 0.5f});
  EXPECT_THROW(changer->TerrainColour(), std::out_of_range);
  // Four cells of two layers make the eight weights.
  EXPECT_EQ(terrain->get_alphamaps(0, 0, 2, 2).weights, std::vector<float>(8, 0.5f));
}

}  // namespace
}  // namespace furrow::game
