/*
 * Checks which lock overlays of a mission list are hidden, first from the stored levels at the
 * start and then through direct calls of Level. The tests look at child positions in the panel, so
 * the order in which open_list creates the children is part of what is tested.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/profile_store.hpp"
#include "game/game_fixture.hpp"
#include "game/shell/UnlockLevels.hpp"

namespace furrow::game {
namespace {

// A 10-mission list panel: ten mission buttons, then the overlays of missions 2 to 10.
class UnlockLevelsTest : public TestAssetsFixture {
 protected:
  UnlockLevels& open_list() {
    ObjectRef holder = rt->create_object("LegacyList");
    holder->set_active(false);
    UnlockLevels& list = rt->add_component<UnlockLevels>(*holder);
    list.LevelUnlock = rt->create_object("Panel", holder);
    // Children 0 to 9 are the buttons and 10 to 18 the overlays, so the overlay of mission n is
    // child n + 8: mission 2 has child 10 and mission 10 has child 18.
    for (int i = 0; i < 10; ++i) rt->create_object("Mission", list.LevelUnlock);
    for (int i = 0; i < 9; ++i) rt->create_object("Lock", list.LevelUnlock);
    holder->set_active(true);
    frames(1);
    return list;
  }

  // The children of the panel that are hidden, by index.
  static std::vector<int> hidden_children(const UnlockLevels& list) {
    std::vector<int> indices;
    const auto& children = list.LevelUnlock->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (!children[i]->active_self()) indices.push_back(static_cast<int>(i));
    }
    return indices;
  }
};

TEST_F(UnlockLevelsTest, StartHidesTheOverlaysUpToTheStoredLevels) {
  struct Case {
    int levels;
    std::vector<int> hidden;
  };
  const Case cases[] = {
      {0, {}},
      {1, {}},
      {2, {10}},  // the overlay of mission 2
      {4, {10, 11, 12}},
      {10, {10, 11, 12, 13, 14, 15, 16, 17, 18}},
      {16, {10, 11, 12, 13, 14, 15, 16, 17, 18}},
  };
  for (const Case& c : cases) {
    // The store is replaced before the relaunch and the levels are written before the list opens,
    // because the list reads them when it starts.
    store = make_memory_store();
    relaunch();
    store->write_int("levels", c.levels);
    EXPECT_EQ(hidden_children(open_list()), c.hidden) << "levels " << c.levels;
  }
  EXPECT_TRUE(error_lines().empty());
}

TEST_F(UnlockLevelsTest, LevelHidesMoreButNeverShowsAgain) {
  store->write_int("levels", 4);
  UnlockLevels& list = open_list();
  list.Level(6);
  EXPECT_EQ(hidden_children(list), (std::vector<int>{10, 11, 12, 13, 14}));
  // Level(2) covers child 10 alone, yet 11 to 14 stay hidden from Level(6): a lower number never
  // brings an overlay back.
  list.Level(2);
  EXPECT_EQ(hidden_children(list), (std::vector<int>{10, 11, 12, 13, 14}));
}

}  // namespace
}  // namespace furrow::game
