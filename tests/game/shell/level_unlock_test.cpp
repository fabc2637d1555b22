/*
 * Checks that showing the level-complete panel raises the stored levels to the mission after
 * MainMenu::levelNo and never lowers them. The component reads levelNo and the store when its
 * panel becomes active, so both are set while the panel is hidden.
 */
#include <gtest/gtest.h>

#include "engine/store/profile_store.hpp"
#include "game/game_fixture.hpp"
#include "game/shell/MainMenu.hpp"
#include "game/shell/level_unlock.hpp"

namespace furrow::game {
namespace {

// The level-complete panel carrying level_unlock, hidden as the scene saves it.
class LevelUnlockTest : public TestAssetsFixture {
 protected:
  LevelUnlockTest() {
    panel = rt->create_object("LevelComplete");
    panel->set_active(false);
    rt->add_component<level_unlock>(*panel);
  }

  ObjectRef panel;
};

TEST_F(LevelUnlockTest, ShowingThePanelRaisesLevelsToTheNextMission) {
  struct Case {
    int level_no;
    int levels_before;
    int levels_after;
  };
  // The result is the larger of the stored levels and levelNo + 1: mission 4 raises 3 to 5 but
  // leaves 7. From a stored 16 on the value is fixed, so even levelNo 20 changes nothing.
  const Case cases[] = {
      {4, 3, 5},    {4, 7, 7},     // never lowered
      {4, 5, 5},    {4, 16, 16},   // above 15 nothing is written
      {15, 15, 16}, {16, 15, 17},  // past the last mission by GamePlay.Next
      {20, 16, 16}, {0, 0, 1},
  };
  for (const Case& c : cases) {
    store->write_int("levels", c.levels_before);
    MainMenu::levelNo = c.level_no;
    panel->set_active(true);
    EXPECT_EQ(store->read_int("levels"), c.levels_after)
        << "levelNo " << c.level_no << ", levels " << c.levels_before;
    panel->set_active(false);
  }
}

TEST_F(LevelUnlockTest, EveryShowingCountsAndHidingWritesNothing) {
  store->write_int("levels", 2);
  MainMenu::levelNo = 2;
  panel->set_active(true);
  EXPECT_EQ(store->read_int("levels"), 3);
  // The new number arrives while the panel is already shown. It has no effect for five frames or
  // on hiding, and counts at the next showing, which stores 3 + 1 = 4.
  MainMenu::levelNo = 3;
  frames(5);
  EXPECT_EQ(store->read_int("levels"), 3) << "only the showing raises it";
  panel->set_active(false);
  EXPECT_EQ(store->read_int("levels"), 3);
  panel->set_active(true);
  EXPECT_EQ(store->read_int("levels"), 4);
}

}  // namespace
}  // namespace furrow::game
