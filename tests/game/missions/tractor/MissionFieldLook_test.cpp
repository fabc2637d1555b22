/*
 * Checks that a look repaints the terrain's soil layer at the start only when the selected mission
 * is on its list. open_scene selects the mission, builds the terrain and its two looks, and runs
 * one frame for them to act; the tests then read single cells back as layer weights.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/terrain.hpp"
#include "game/game_fixture.hpp"
#include "game/missions/tractor/MissionFieldLook.hpp"
#include "game/shell/MainMenu.hpp"

namespace furrow::game {
namespace {

// A 4 × 2 cell terrain of grass (layer 0) round bare soil (layer 1), with the field's look of
// missions 3 and 4 (soil to worked soil, layer 2) and of mission 5 (soil to sown, layer 3).
class MissionFieldLookTest : public TestAssetsFixture {
 protected:
  void open_scene(int mission) {
    MainMenu::levelNo = mission;
    ground = rt->create_object("Terrain");
    terrain = rt->add_component<Terrain>(*ground);
    terrain->set_size({4, 1, 2});
    terrain->reset_alphamap(4, 2, {0, 1, 0, 0});
    // One cell, laid at (0, 0) over the soil that the reset gave the whole map; it shows that a
    // look leaves other layers alone.
    AlphaBlock grass(1, 1, 4);
    grass.at(0, 0, 0) = 1;
    terrain->set_alphamaps(0, 0, grass);
    // Both looks sit on the same terrain and their lists share no mission, so at most one of them
    // repaints it.
    look(std::vector<int>{3, 4}, 2);
    look(std::vector<int>{5}, 3);
    frames(1);
  }

  void look(std::vector<int> missions, int to) {
    auto& look = rt->add_component<MissionFieldLook>(*ground);
    look.terrain = ground;
    look.missions = std::move(missions);
    look.to = to;
  }

  // The weights of layers 0 to 3 of a cell.
  std::vector<float> cell(int x, int y) const { return terrain->get_alphamaps(x, y, 1, 1).weights; }

  ObjectRef ground;
  Ref<Terrain> terrain;
};

TEST_F(MissionFieldLookTest, TheMissionChoosesWhatTheSoilShowsAtTheStart) {
  const struct {
    int mission;
    std::vector<float> soil;
  } cases[] = {{2, {0, 1, 0, 0}},
               {3, {0, 0, 1, 0}},
               {4, {0, 0, 1, 0}},
               {5, {0, 0, 0, 1}},
               {6, {0, 1, 0, 0}}};
  for (const auto& c : cases) {
    // A fresh runtime for each case, since the soil repainted by one mission would no longer be
    // there for the next.
    relaunch();
    open_scene(c.mission);
    // Missions 2 and 6 are on neither list, so their soil keeps its weight on layer 1.
    EXPECT_EQ(cell(3, 1), c.soil) << "mission " << c.mission;
    EXPECT_EQ(cell(0, 0), (std::vector<float>{1, 0, 0, 0})) << "the grass, mission " << c.mission;
  }
}

TEST_F(MissionFieldLookTest, ALayerTheTerrainLacksIsReported) {
  MainMenu::levelNo = 7;
  ObjectRef holder = rt->create_object("Look");
  ground = rt->create_object("Terrain");
  terrain = rt->add_component<Terrain>(*ground);
  terrain->reset_alphamap(2, 2, {0, 1});
  auto& look = rt->add_component<MissionFieldLook>(*holder);
  look.terrain = ground;
  look.missions = {7};
  // The map was reset with two weights a cell, layers 0 and 1, so layer 3 does not exist and the
  // cell must stay as it was.
  look.to = 3;
  frames(1);
  ASSERT_EQ(error_lines().size(), 1u);
  EXPECT_NE(error_lines()[0].find("MissionFieldLook"), std::string::npos) << error_lines()[0];
  EXPECT_EQ(cell(1, 1), (std::vector<float>{0, 1}));
}

}  // namespace
}  // namespace furrow::game
