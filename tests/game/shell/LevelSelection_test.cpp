/*
 * Checks that the selected mission's root is the one shown out of ten. The fixture builds the
 * roots under an inactive holder, activates it so that the selection runs, and shown() turns the
 * active flags back into mission numbers. The selection reads the static MainMenu::levelNo, so a
 * test sets that before opening the scene.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/game_fixture.hpp"
#include "game/shell/LevelSelection.hpp"
#include "game/shell/MainMenu.hpp"

namespace furrow::game {
namespace {

// Ten mission roots, all saved active so that the hiding shows.
class LevelSelectionTest : public TestAssetsFixture {
 protected:
  LevelSelection& open_scene() {
    ObjectRef holder = rt->create_object("Missions");
    holder->set_active(false);
    LevelSelection& selection = rt->add_component<LevelSelection>(*holder);
    // The order of the member pointers gives a root its number: index k holds mission k + 1, as
    // shown() assumes.
    ObjectRef LevelSelection::*fields[] = {&LevelSelection::Level1, &LevelSelection::Level2,
                                           &LevelSelection::Level3, &LevelSelection::Level4,
                                           &LevelSelection::Level5, &LevelSelection::Level6,
                                           &LevelSelection::Level7, &LevelSelection::Level8,
                                           &LevelSelection::Level9, &LevelSelection::Level10};
    for (int k = 0; k < 10; ++k) {
      selection.*fields[k] = rt->create_object("Lev_" + std::to_string(k + 1), holder);
      roots.push_back(selection.*fields[k]);
    }
    holder->set_active(true);
    frames(1);
    return selection;
  }

  // The numbers of the mission roots shown.
  std::vector<int> shown() const {
    std::vector<int> numbers;
    for (std::size_t k = 0; k < roots.size(); ++k) {
      if (roots[k]->active_self()) numbers.push_back(static_cast<int>(k) + 1);
    }
    return numbers;
  }

  std::vector<ObjectRef> roots;
};

TEST_F(LevelSelectionTest, StartShowsOnlyTheSelectedMissionRoot) {
  struct Case {
    int level_no;
    std::vector<int> shown;
  };
  // Numbers outside 1 to 10 hide every root and fall back to none, so an empty list is expected
  // for 0, 11, 12 and -1.
  const Case cases[] = {{1, {1}}, {7, {7}}, {10, {10}}, {0, {}}, {11, {}}, {12, {}}, {-1, {}}};
  for (const Case& c : cases) {
    // open_scene appends to the list, so roots from the previous row must be dropped or shown()
    // would read them too.
    roots.clear();
    relaunch();
    MainMenu::levelNo = c.level_no;
    open_scene();
    EXPECT_EQ(shown(), c.shown) << "levelNo " << c.level_no;
  }
}

TEST_F(LevelSelectionTest, SelectingAgainFollowsTheMissionNumber) {
  MainMenu::levelNo = 3;
  LevelSelection& selection = open_scene();
  MainMenu::levelNo = 4;
  // The change of number has no effect by itself here; this call must hide root 3 as well as show
  // root 4.
  selection.SeletLevels();
  EXPECT_EQ(shown(), std::vector<int>{4});
}

}  // namespace
}  // namespace furrow::game
