/*
 * Follows the watering vehicle from its start-up state to the completed mission. Touching a volume
 * tagged "Cul" offers the water button, pressing it starts the flow, and each frame of flow then
 * adds one step to the gauge until it is full, when the panel opens and time stops. Leaving the
 * field sets a stop request that the next frame carries out. One static flag outlives the vehicle
 * and is reset by a relaunch.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/canvas.hpp"
#include "game/game_fixture.hpp"
#include "game/missions/tractor/Fountain_Move.hpp"

namespace furrow::game {
namespace {

// Which of the vehicle's scene parts are active.
struct Shown {
  bool cubes, button, arrow, water, marker;
  // Lets a whole state be compared in one expectation, and the stream operator below names each
  // part when it fails.
  friend bool operator==(const Shown&, const Shown&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "cubes " << s.cubes << " button " << s.button << " arrow " << s.arrow << " water "
               << s.water << " marker " << s.marker;
  }
};

// The watering vehicle with its effect, gauge, field objects, button, arrow, marker and panel.
class FountainMoveTest : public TestAssetsFixture {
 protected:
  // Builds a vehicle for each test. Tests that relaunch must call build() again, as the references
  // held here belong to the old run.
  FountainMoveTest() { build(); }

  // Everything set as a scene would save it: field objects and effect showing, panel hidden.
  void build() {
    fountain = place<Fountain_Move>("WaterTractor", [&](Fountain_Move& made) {
      ObjectRef gauge = make_object("Filler", true);
      made.fiiler = Ref<Image>(rt->add_component<Image>(*gauge));
      // A value other than zero, so that the start-up step can be seen to empty the gauge.
      made.fiiler->set_fill_amount(0.3f);
      made.foutain = make_object("Water", false);
      made.cube1 = make_object("cube1", true);
      made.cube2 = make_object("cube2", true);
      made.cube3 = make_object("cube3", true);
      made.cube4 = make_object("cube4", true);
      made.CultivateButton = make_object("WaterButton", false);
      made.Arrow = make_object("Arrow", true);
      made.cube = make_object("Marker", true);
      made.LC = make_object("LevelComplete", false);
    });
    vehicle = fountain->object();
    // Lets the start-up step run, which empties the gauge and hides the four field objects.
    frames(1);
  }

  // The water button as a scene binds it.
  void press() { call_operation(*fountain, registry().of(*fountain), "Watering"); }

  float fill() const { return fountain->fiiler->fill_amount(); }

  ObjectRef vehicle;
  Ref<Fountain_Move> fountain;
};

TEST_F(FountainMoveTest, StartEmptiesTheGaugeAndHidesTheFieldObjects) {
  EXPECT_EQ(fill(), 0.0f);
  for (ObjectRef cube : {fountain->cube1, fountain->cube2, fountain->cube3, fountain->cube4})
    EXPECT_FALSE(cube->active_self());
  EXPECT_TRUE(fountain->cube->active_self()) << "the marker is no field object";
}

TEST_F(FountainMoveTest, EachTagHasItsOwnEffect) {
  struct Case {
    std::string tag;
    Shown shown;
    bool panioff;
    std::vector<std::string> lines;
  };
  // Before each contact: field objects hidden, button hidden, arrow shown, water on, marker shown.
  const Case cases[] = {
      {"Cul", {true, true, false, true, true}, false, {"Arrow", "pani on"}},
      {"Uncul", {false, false, true, false, true}, true, {"pani off"}},
      {"g", {false, false, true, true, false}, false, {}},
      {"cul", {false, false, true, true, true}, false, {}},
      {"Untagged", {false, false, true, true, true}, false, {}},
  };
  for (const Case& c : cases) {
    relaunch();
    build();
    // The flow is off after a build, so it is switched on by hand to let "Uncul" be seen turning
    // it off.
    fountain->foutain->set_active(true);
    // Drops what the build logged, leaving just the lines of this contact.
    log().clear();
    touch(vehicle, c.tag);
    // The first flag is true when all four field objects show, so false means that at least one is
    // hidden.
    const Shown shown{fountain->cube1->active_self() && fountain->cube2->active_self() &&
                          fountain->cube3->active_self() && fountain->cube4->active_self(),
                      fountain->CultivateButton->active_self(), fountain->Arrow->active_self(),
                      fountain->foutain->active_self(), fountain->cube->active_self()};
    EXPECT_EQ(shown, c.shown) << c.tag;
    EXPECT_EQ(fountain->panioff, c.panioff) << c.tag;
    EXPECT_EQ(log_texts(), c.lines) << c.tag;
  }
}

TEST_F(FountainMoveTest, WateringStartsTheFlowAndClearsAStopRequest) {
  // Set by hand as if the field had just been left. Without clearing it, the press would be undone
  // by the next frame.
  fountain->panioff = true;
  log().clear();
  press();
  EXPECT_TRUE(fountain->pani);
  EXPECT_FALSE(fountain->panioff);
  EXPECT_TRUE(fountain->foutain->active_self());
  EXPECT_TRUE(log_texts().empty());
}

TEST_F(FountainMoveTest, TwoThousandFramesOfFlowFillTheGaugeExactlyAndCompleteTheMission) {
  touch(vehicle, "Cul");
  press();
  // A full gauge takes 2000 steps, so after 1999 the mission must still be open.
  frames(1999);
  EXPECT_LT(fill(), 1.0f);
  EXPECT_FALSE(fountain->LC->active_self());
  EXPECT_EQ(rt->time_scale(), 1.0);
  frames(1);
  EXPECT_EQ(fill(), 1.0f);
  EXPECT_TRUE(fountain->LC->active_self());
  EXPECT_EQ(rt->time_scale(), 0.0);
  EXPECT_TRUE(Fountain_Move::q4bol);
}

TEST_F(FountainMoveTest, TheFullGaugeKeepsThePanelOpenAndTheGamePaused) {
  press();
  frames(2000);
  // Closing the panel and resuming does not end the mission: the next frame finds the gauge still
  // full and does both again.
  fountain->LC->set_active(false);
  rt->set_time_scale(1);
  frames(1);
  EXPECT_TRUE(fountain->LC->active_self());
  EXPECT_EQ(rt->time_scale(), 0.0);
}

TEST_F(FountainMoveTest, LeavingTheFieldStopsTheFlowAtTheNextFrameAndKeepsTheFill) {
  touch(vehicle, "Cul");
  press();
  // 999 frames here and the one after leaving make 1000 steps, half of the 2000 needed. The stop
  // request is handled after that frame's step, which is why the gauge reads 0.5 and not slightly
  // less.
  frames(999);
  touch(vehicle, "Uncul");
  frames(1);
  EXPECT_FALSE(fountain->pani);
  const float kept = fill();
  EXPECT_NEAR(kept, 0.5f, 1e-4f) << "the frame after leaving still gets its step";
  frames(500);
  EXPECT_EQ(fill(), kept);
  EXPECT_FALSE(fountain->foutain->active_self());

  touch(vehicle, "Cul");
  press();
  // The second stay adds to the kept half: 1000 + 999 steps leave the gauge one short, and the
  // next frame fills it.
  frames(999);
  EXPECT_FALSE(fountain->LC->active_self());
  frames(1);
  EXPECT_EQ(fill(), 1.0f) << "2000 frames of flow in all";
  EXPECT_TRUE(fountain->LC->active_self());
}

TEST_F(FountainMoveTest, PressingOutsideTheFieldStartsTheWaterAllTheSame) {
  press();
  frames(10);
  EXPECT_TRUE(fountain->foutain->active_self());
  // The tolerance allows for rounding, as the gauge adds ten float steps while the expectation
  // multiplies once.
  EXPECT_NEAR(fill(), 10 * WateringFamily::fill_step, 1e-6f);
}

TEST_F(FountainMoveTest, QFourBolStaysSetForTheRestOfTheProcess) {
  EXPECT_FALSE(Fountain_Move::q4bol);
  frames(5);
  EXPECT_FALSE(Fountain_Move::q4bol) << "only flowing water sets it";
  press();
  frames(1);
  EXPECT_TRUE(Fountain_Move::q4bol);
  // Destroying the vehicle does not reset the flag, because it is static and belongs to the class.
  rt->destroy(vehicle);
  frames(1);
  build();
  frames(3);
  EXPECT_TRUE(Fountain_Move::q4bol) << "a later mission in the same run still sees it";
  relaunch();
  EXPECT_FALSE(Fountain_Move::q4bol) << "a new run of the app starts without it";
}

TEST_F(FountainMoveTest, AMissingPanelEndsOnlyTheFrameStepOnceTheGaugeIsFull) {
  // Removed before the flow starts, so the missing panel matters first when the gauge is full. The
  // error comes before time is stopped, which leaves the scale at 1.
  rt->destroy(fountain->LC);
  press();
  frames(2000);
  EXPECT_EQ(fill(), 1.0f);
  EXPECT_EQ(rt->time_scale(), 1.0);
  EXPECT_FALSE(error_lines().empty());
}

}  // namespace
}  // namespace furrow::game
