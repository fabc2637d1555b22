/*
 * Checks a mission list whose lock overlays are hidden up to the stored levels, and the reward
 * dialog that raises the levels by one. The stored number is read when the list starts and written
 * when a reward is granted, so tests store it before open_list. Overlays are found by child
 * position, which makes the order of creation in open_list matter.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/profile_store.hpp"
#include "game/game_fixture.hpp"
#include "game/shell/level_lock.hpp"

namespace furrow::game {
namespace {

// A 15-mission list panel as the scene saves it: fifteen mission buttons, then the shown lock
// overlays of missions 2 to 15, with the reward dialog closed.
class LevelLockTest : public TestAssetsFixture {
 protected:
  level_lock& open_list(int overlays = 14) {
    ObjectRef holder = rt->create_object("MissionList");
    holder->set_active(false);
    level_lock& lock = rt->add_component<level_lock>(*holder);
    lock.level_panal = rt->create_object("Panel", holder);
    // Children 0 to 14 are the buttons and the overlays follow, so the overlay of mission n is
    // child n + 13: mission 2 has child 15 and mission 15 has child 28.
    for (int i = 0; i < 15; ++i)
      rt->create_object("Mission" + std::to_string(i + 1), lock.level_panal);
    for (int i = 0; i < overlays; ++i)
      rt->create_object("Lock" + std::to_string(i + 2), lock.level_panal);
    lock.RewardedPanel = rt->create_object("RewardedPanel", holder);
    lock.RewardedPanel->set_active(false);
    lock.noVideoText = rt->create_object("NoVideoText", lock.RewardedPanel);
    // The list starts only now, with the panel, the dialog and the text in place.
    holder->set_active(true);
    frames(1);
    return lock;
  }

  // The missions whose overlay is hidden; a hidden mission button shows as -(its number).
  static std::vector<int> hidden(const level_lock& lock) {
    std::vector<int> missions;
    const auto& children = lock.level_panal->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (children[i]->active_self()) continue;
      const int n = static_cast<int>(i);
      // Child 15 gives 15 - 13 = 2, the first mission with an overlay. A button hidden by mistake
      // gives a negative number, child 0 for example -1, and so cannot be taken for an overlay.
      missions.push_back(n < 15 ? -(n + 1) : n - 13);
    }
    return missions;
  }

  static std::vector<int> missions(int first, int last) {
    std::vector<int> range;
    for (int n = first; n <= last; ++n) range.push_back(n);
    return range;
  }
};

TEST_F(LevelLockTest, StartHidesTheOverlaysUpToTheStoredLevels) {
  struct Case {
    int levels;
    std::vector<int> hidden;
  };
  // Values outside 2 to 15 are harmless: -3, 0 and 1 hide nothing, and 16 or 100000 hide the same
  // fourteen overlays as 15.
  const Case cases[] = {
      {-3, {}},
      {0, {}},
      {1, {}},  // mission 1 has no overlay
      {2, {2}},
      {7, missions(2, 7)},
      {15, missions(2, 15)},
      {16, missions(2, 15)},  // all fourteen, and no mission button
      {100000, missions(2, 15)},
  };
  for (const Case& c : cases) {
    store = make_memory_store();
    relaunch();
    store->write_int("levels", c.levels);
    const level_lock& lock = open_list();
    EXPECT_EQ(hidden(lock), c.hidden) << "levels " << c.levels;
  }
  EXPECT_TRUE(error_lines().empty());
}

TEST_F(LevelLockTest, APanelWithFewerOverlaysStopsAtItsLastChild) {
  store->write_int("levels", 15);
  // With five overlays the panel has 20 children, the last being mission 6's. Levels 15 would
  // reach child 28, so the loop has to end at the child count.
  const level_lock& lock = open_list(5);
  EXPECT_EQ(hidden(lock), missions(2, 6));
  EXPECT_TRUE(error_lines().empty());
}

TEST_F(LevelLockTest, GrantingTheRewardTwiceFromFiveUnlocksMissionsUpToSeven) {
  store->write_int("levels", 5);
  level_lock& lock = open_list();
  lock.showRewardedDlg();
  lock.GrantRewardHere();
  EXPECT_FALSE(lock.RewardedPanel->active_self());
  // The second grant starts from the stored 6 and not from the 5 read at the start, which gives 7.
  lock.showRewardedDlg();
  lock.GrantRewardHere();
  EXPECT_EQ(store->read_int("levels"), 7);
  EXPECT_EQ(hidden(lock), missions(2, 7));
}

TEST_F(LevelLockTest, GrantingHasNoUpperBoundButNeverWrapsNegative) {
  store->write_int("levels", 16);
  level_lock& lock = open_list();
  lock.GrantRewardHere();
  EXPECT_EQ(store->read_int("levels"), 17);
  // One more would overflow a 32-bit number, so the stored value stays as it is. The first grant
  // shows that the number of missions is no limit: 16 becomes 17.
  store->write_int("levels", 2147483647);
  lock.GrantRewardHere();
  EXPECT_EQ(store->read_int("levels"), 2147483647);
}

TEST_F(LevelLockTest, StartNamesTheInstanceAndClearsTheRewardFlag) {
  // The flag is static and can outlive a list, so it is set beforehand to show that the start
  // clears it.
  level_lock::forlevelrewardbool = true;
  level_lock& lock = open_list();
  EXPECT_EQ(level_lock::instance.try_get(), &lock);
  EXPECT_FALSE(level_lock::forlevelrewardbool);
  lock.watchVideoHere();
  EXPECT_TRUE(level_lock::forlevelrewardbool);
}

TEST_F(LevelLockTest, NoVideoMessageShowsInTheDialogAndClosesWithIt) {
  level_lock& lock = open_list();
  lock.showRewardedDlg();
  lock.makeitFalse();
  // This holds only if the text and the dialog around it are both shown, so it also depends on
  // showRewardedDlg above.
  EXPECT_TRUE(lock.noVideoText->active_in_hierarchy());
  lock.CloseVideoDlg();
  EXPECT_FALSE(lock.RewardedPanel->active_self());
  // The text's own state is checked, since it would be invisible inside the closed dialog anyway;
  // left on, it would show at the next opening.
  EXPECT_FALSE(lock.noVideoText->active_self());
}

}  // namespace
}  // namespace furrow::game
