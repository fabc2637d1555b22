/*
 * Tests the legacy menu: its timed loading page, the quit dialog on the back key, pausing, and the
 * mission numbers that the next button counts on from. The pages are plain objects whose active
 * state is the result to check. The selected mission is a static member of Guiscript, which is how
 * guicontrolerscript still knows it after another scene has loaded.
 */
#include <gtest/gtest.h>

#include "engine/ui/input.hpp"
#include "game/game_fixture.hpp"
#include "game/shell/Guiscript.hpp"
#include "game/shell/guicontrolerscript.hpp"

namespace furrow::game {
namespace {

// The legacy menu's pages as plain objects, with the menu on the test scenes.
class GuiscriptTest : public TestAssetsFixture {
 protected:
  GuiscriptTest() {
    load_now("CoreA");
    ObjectRef holder = rt->create_object("Menu");
    menu = Ref<Guiscript>(rt->add_component<Guiscript>(*holder));
    menu->mainmenu = page("Main", false);
    menu->levelselection = page("Missions", false);
    menu->quitDailogs = page("QuitDialog", false);
    // The loading page is the one page that starts out shown; the menu replaces it with the main
    // page after its wait.
    menu->Loading = page("LoadingScreen", true);
    menu->PausePanel = page("Pause", false);
    next = Ref<guicontrolerscript>(rt->add_component<guicontrolerscript>(*holder));
  }
  ObjectRef page(const std::string& name, bool active) {
    ObjectRef made = rt->create_object(name);
    made->set_active(active);
    return made;
  }
  // One full press: the key is held for a frame and then released for a frame, so that the next
  // call counts as a new press and not as the same one held down.
  void back_key() {
    rt->system<Input>().press_key("Escape");
    frames(1);
    rt->system<Input>().release_key("Escape");
    frames(1);
  }
  Ref<Guiscript> menu;
  Ref<guicontrolerscript> next;
};

TEST_F(GuiscriptTest, LoadingScreenGivesWayToTheMainPageAfterFiveSeconds) {
  // Five seconds are 300 frames at 60 a second. The count begins in the first frame, so the page
  // is still there after 300 frames and goes in frame 301.
  frames(300);  // the wait starts with the first frame
  EXPECT_TRUE(menu->Loading->active_self());
  frames(1);
  EXPECT_FALSE(menu->Loading->active_self());
  EXPECT_TRUE(menu->mainmenu->active_self());
}

TEST_F(GuiscriptTest, BackKeyTogglesTheQuitDialog) {
  // The loading wait has to be over first, so that the back key starts from the main page.
  frames(301);
  back_key();
  EXPECT_TRUE(menu->quitDailogs->active_self());
  EXPECT_FALSE(menu->mainmenu->active_self());
  back_key();
  EXPECT_FALSE(menu->quitDailogs->active_self());
  EXPECT_TRUE(menu->mainmenu->active_self());

  back_key();
  // The dialog is answered with quitNo and not with the key. A single further press must open it
  // again, so quitNo may not leave the toggle standing at open.
  menu->quitNo();
  back_key();
  EXPECT_TRUE(menu->quitDailogs->active_self()) << "after quitNo the back key opens it at once";
}

TEST_F(GuiscriptTest, NextButtonFollowsTheTenMissionNumbering) {
  struct Case {
    void (Guiscript::*mission)();
    int loads_first;
    int selected_after_next;
    int position_after_next;  // 0: the current scene, reloaded or kept
  };
  // Missions 1 and 6 load position 1, missions 7 and 10 position 2. Moving on from 6 selects 7 and
  // loads position 2, while moving on from 10 selects 11 and stays in the current scene.
  const Case cases[] = {
      {&Guiscript::levelone, 1, 2, 0},
      {&Guiscript::levelsix, 1, 7, 2},
      {&Guiscript::levelseven, 2, 8, 2},
      {&Guiscript::levelten, 2, 11, 0},
  };
  for (const auto& c : cases) {
    relaunch();
    load_now("CoreA");
    ObjectRef holder = rt->create_object("Menu");
    Guiscript& legacy = rt->add_component<Guiscript>(*holder);
    // The mission operations run here with just these two pages; the other page fields stay empty.
    legacy.levelselection = rt->create_object("Missions");
    legacy.Loading = rt->create_object("LoadingScreen");
    (legacy.*c.mission)();
    int mission = Guiscript::levelselected;
    SCOPED_TRACE(mission);
    frames(1);
    EXPECT_EQ(rt->scene_position(), c.loads_first);
    // The next button is pressed from CoreA, at position 0, so a position of 0 afterwards means
    // that no other scene was loaded.
    load_now("CoreA");
    // Time is stopped so that the 1 checked below can only come from next.
    rt->set_time_scale(0);
    rt->add_component<guicontrolerscript>(*rt->create_object("NextButton")).next();
    EXPECT_EQ(Guiscript::levelselected, c.selected_after_next);
    EXPECT_EQ(rt->time_scale(), 1);
    frames(1);
    EXPECT_EQ(rt->scene_position(), c.position_after_next);
  }
}

TEST_F(GuiscriptTest, PauseAndResumeDriveTheTimeScale) {
  menu->Pause();
  EXPECT_EQ(rt->time_scale(), 0);
  EXPECT_TRUE(menu->PausePanel->active_self());
  menu->Next();
  EXPECT_EQ(rt->time_scale(), 0) << "Next does nothing";
  menu->Resume();
  EXPECT_EQ(rt->time_scale(), 1);
  EXPECT_FALSE(menu->PausePanel->active_self());
}

}  // namespace
}  // namespace furrow::game
