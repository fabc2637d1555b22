#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/terrain.hpp"
#include "game/game_fixture.hpp"
#include "game/missions/tractor/SoilPainter.hpp"

namespace furrow::game {
namespace {

// A 10 m square terrain at the origin, one alpha cell per metre, all bare soil (layer 1 of 3).
class SoilPainterTest : public TestAssetsFixture {
 protected:
  SoilPainterTest() {
    ground = rt->create_object("Terrain");
    terrain = rt->add_component<Terrain>(*ground);
    terrain->set_size({10, 1, 10});
    terrain->reset_alphamap(10, 10, {0, 1, 0});
  }

  void lay_piece(glm::vec3 at, int from = 1, int to = 2) {
    ObjectRef piece = rt->create_object("Piece");
    piece->set_active(false);
    piece->set_position(at);
    auto& painter = rt->add_component<SoilPainter>(*piece);
    painter.terrain = ground;
    painter.from = from;
    painter.to = to;
    piece->set_active(true);
    frames(1);
  }

  // One character a cell, rows along +Z from z = 0: 'w' worked (layer 2), '.' bare soil.
  std::vector<std::string> picture() const {
    std::vector<std::string> rows;
    for (int y = 0; y < 10; ++y) {
      std::string row;
      for (int x = 0; x < 10; ++x) {
        const AlphaBlock cell = terrain->get_alphamaps(x, y, 1, 1);
        row += cell.weights[2] == 1 && cell.weights[1] == 0 ? 'w' : '.';
      }
      rows.push_back(row);
    }
    return rows;
  }

  ObjectRef ground;
  Ref<Terrain> terrain;
};

TEST_F(SoilPainterTest, APieceTurnsTheCellsUnderItToWorkedSoil) {
  const auto revision = terrain->revision();
  lay_piece({2.5f, -0.4f, 6.5f});
  const std::vector<std::string> expected = {"..........", "..........", "..........", "..........",
                                             "..........", ".www......", ".www......", ".www......",
                                             "..........", ".........."};
  EXPECT_EQ(picture(), expected);
  EXPECT_GT(terrain->revision(), revision);
}

TEST_F(SoilPainterTest, APieceAtTheEdgePaintsOnlyTheTerrainsCells) {
  lay_piece({0.2f, 0, 9.8f});
  const std::vector<std::string> expected = {"..........", "..........", "..........", "..........",
                                             "..........", "..........", "..........", "..........",
                                             "ww........", "ww........"};
  EXPECT_EQ(picture(), expected);
}

// The trail's template stands far off the field; it and anything else off the terrain paint
// nothing, where a clamped cell look-up would paint the nearest edge.
TEST_F(SoilPainterTest, APieceOffTheTerrainPaintsNothing) {
  const auto revision = terrain->revision();
  for (glm::vec3 at : {glm::vec3(-3, -50, -3), glm::vec3(12, 0, 5), glm::vec3(5, 0, 10.5f)}) {
    lay_piece(at);
  }
  EXPECT_EQ(terrain->revision(), revision);
  EXPECT_EQ(picture(), std::vector<std::string>(10, ".........."));
}

TEST_F(SoilPainterTest, ALayerTheTerrainLacksIsReported) {
  lay_piece({5, 0, 5}, 1, 3);
  EXPECT_EQ(picture(), std::vector<std::string>(10, ".........."));
  ASSERT_EQ(error_lines().size(), 1u);
  EXPECT_NE(error_lines()[0].find("layers 1 and 3 are not both on the terrain, which has 3"),
            std::string::npos)
      << error_lines()[0];
}

}  // namespace
}  // namespace furrow::game
