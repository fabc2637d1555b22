/*
 * Checks what the sprayer vehicle does on touching tagged objects and on the press of its spray
 * button. Contacts go through touch and presses through press, and the tests read the four
 * referenced objects and the log. Entering the field offers the button, pressing it starts the
 * effect, and leaving the field stops it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/game_fixture.hpp"
#include "game/missions/tractor/Spray.hpp"

namespace furrow::game {
namespace {

// The sprayer vehicle: effect off, button hidden, arrow and marker shown.
class SprayTest : public TestAssetsFixture {
 protected:
  SprayTest() { build(); }

  // Separate from the constructor so that a test which relaunches the runtime can set the scene up
  // again.
  void build() {
    spray = place<Spray>("Sprayer1", [&](Spray& made) {
      made.foutain = make_object("SprayEffect", false);
      made.CultivateButton = make_object("SprayButton", false);
      made.Arrow = make_object("Arrow", true);
      made.cube = make_object("Marker", true);
    });
    vehicle = spray->object();
    frames(1);
  }

  // Runs Watering by its registered name instead of calling the method directly.
  void press() { call_operation(*spray, registry().of(*spray), "Watering"); }

  ObjectRef vehicle;
  Ref<Spray> spray;
};

TEST_F(SprayTest, EachTagHasItsOwnEffect) {
  struct Case {
    std::string tag;
    bool button, arrow, effect, marker;
    std::vector<std::string> lines;
  };
  // Before each contact the effect is on.
  const Case cases[] = {
      {"Cul", true, false, true, true, {"Arrow"}},
      {"Uncul", false, true, false, true, {}},
      {"g", false, true, true, false, {}},
      {"Load3", false, true, true, true, {}},
  };
  for (const Case& c : cases) {
    relaunch();
    build();
    // With the effect on, "Uncul" has something to switch off and the other tags can be seen to
    // leave it alone.
    spray->foutain->set_active(true);
    // Drops lines logged during the build, so only those of the contact are compared.
    log().clear();
    touch(vehicle, c.tag);
    EXPECT_EQ(spray->CultivateButton->active_self(), c.button) << c.tag;
    EXPECT_EQ(spray->Arrow->active_self(), c.arrow) << c.tag;
    EXPECT_EQ(spray->foutain->active_self(), c.effect) << c.tag;
    EXPECT_EQ(spray->cube->active_self(), c.marker) << c.tag;
    EXPECT_EQ(log_texts(), c.lines) << c.tag;
  }
}

TEST_F(SprayTest, WateringShowsTheEffectUntilTheVehicleLeavesTheField) {
  touch(vehicle, "Cul");
  log().clear();
  press();
  EXPECT_TRUE(spray->foutain->active_self());
  EXPECT_EQ(log_texts(), std::vector<std::string>{"watering"});
  frames(100);
  EXPECT_TRUE(spray->foutain->active_self()) << "no gauge, no completion";
  EXPECT_EQ(rt->time_scale(), 1.0);
  touch(vehicle, "Uncul");
  EXPECT_FALSE(spray->foutain->active_self());
  // The vehicle has left the field and the effect is off, so this press alone brings it back.
  press();
  EXPECT_TRUE(spray->foutain->active_self()) << "the button works outside the field too";
  EXPECT_FALSE(Fountain_Move::q4bol);
}

TEST_F(SprayTest, AMissingButtonEndsTheFieldEntryBeforeTheArrow) {
  rt->destroy(spray->CultivateButton);
  // Gives the destruction a frame to take effect before the contact.
  frames(1);
  touch(vehicle, "Cul");
  // Showing the button comes before hiding the arrow, so the failure there leaves the arrow
  // visible and one error reported.
  EXPECT_TRUE(spray->Arrow->active_self());
  EXPECT_EQ(error_lines().size(), 1u);
}

}  // namespace
}  // namespace furrow::game
