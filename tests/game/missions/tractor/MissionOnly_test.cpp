#include <vector>

#include <gtest/gtest.h>

#include "game/game_fixture.hpp"
#include "game/missions/tractor/MissionOnly.hpp"
#include "game/shell/MainMenu.hpp"

namespace furrow::game {
namespace {

class MissionOnlyTest : public TestAssetsFixture {
 protected:
  // A parent holding an object shown in missions 2 and 4 only, both hidden at first.
  void open_scene(int mission) {
    MainMenu::levelNo = mission;
    group = rt->create_object("Group");
    group->set_active(false);
    shown = rt->create_object("Poles");
    rt->set_parent(*shown, group, false);
    rt->add_component<MissionOnly>(*shown).missions = {2, 4};
  }

  ObjectRef group, shown;
};

TEST_F(MissionOnlyTest, TheObjectShowsOnlyInItsMissions) {
  const struct {
    int mission;
    bool shown;
  } cases[] = {{0, false}, {1, false}, {2, true}, {3, false}, {4, true}, {15, false}};
  for (const auto& c : cases) {
    relaunch();
    open_scene(c.mission);
    group->set_active(true);
    EXPECT_EQ(shown->active_self(), c.shown) << "mission " << c.mission;
  }
}

// Game code that shows the object again later (a button's icon shown with its button) does not
// bring it back outside its missions.
TEST_F(MissionOnlyTest, ShownAgainOutsideItsMissionsItHidesAgain) {
  open_scene(1);
  group->set_active(true);
  shown->set_active(true);
  EXPECT_FALSE(shown->active_self());
  EXPECT_TRUE(error_lines().empty());
}

}  // namespace
}  // namespace furrow::game
