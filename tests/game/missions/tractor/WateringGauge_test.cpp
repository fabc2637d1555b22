/*
 * Checks a water gauge that reacts to the tags its vehicle touches and fills frame by frame after
 * a press. The fixture places one gauge with its own image, and the tests drive it through touch
 * and press, then read the flags, the fill amount and the log. The flags pani and panioff carry
 * state from one contact or press to the next, so the order of calls within a test matters.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/canvas.hpp"
#include "game/game_fixture.hpp"
#include "game/missions/tractor/WateringGauge.hpp"

namespace furrow::game {
namespace {

// A vehicle with a gauge of its own; the image starts enabled, as a scene saves it.
class WateringGaugeTest : public TestAssetsFixture {
 protected:
  WateringGaugeTest() {
    gauge = place<WateringGauge>("WaterTank", [&](WateringGauge& made) {
      ObjectRef filler = rt->create_object("Filler");
      made.fiiler = Ref<Image>(rt->add_component<Image>(*filler));
      made.fiiler->set_fill_amount(0);
    });
    vehicle = gauge->object();
    frames(1);
    // Start-up lines are dropped here, so the exact log comparisons below see just what a test
    // causes.
    log().clear();
  }

  // The operation is looked up by its name in the registry, so renaming it there breaks these
  // tests at run time and not at compile time.
  void press() { call_operation(*gauge, registry().of(*gauge), "Watering"); }
  float fill() const { return gauge->fiiler->fill_amount(); }

  ObjectRef vehicle;
  Ref<WateringGauge> gauge;
};

TEST_F(WateringGaugeTest, EachTagHasItsOwnEffect) {
  struct Case {
    std::string tag;
    bool image_shown, panioff;
    std::vector<std::string> lines;
  };
  // Before each contact the image is hidden.
  const Case cases[] = {
      {"Cul", true, false, {"pani on"}},
      {"Uncul", false, true, {}},
      {"g", false, false, {}},
      {"UnCul", false, false, {}},
  };
  for (const Case& c : cases) {
    // The rows share one gauge, so flag, image and log are reset by hand before each contact.
    gauge->panioff = false;
    gauge->fiiler->set_enabled(false);
    log().clear();
    touch(vehicle, c.tag);
    EXPECT_EQ(gauge->fiiler->drawn(), c.image_shown) << c.tag;
    EXPECT_EQ(gauge->panioff, c.panioff) << c.tag;
    EXPECT_EQ(log_texts(), c.lines) << c.tag;
  }
}

TEST_F(WateringGaugeTest, TheGaugeFillsWhileTheWaterFlowsWithoutCompletion) {
  touch(vehicle, "Cul");
  press();
  EXPECT_TRUE(gauge->pani);
  frames(2500);
  // The exact comparison holds because the fill stops at full and does not run past it.
  EXPECT_EQ(fill(), 1.0f);
  EXPECT_EQ(rt->time_scale(), 1.0);
  EXPECT_FALSE(Fountain_Move::q4bol);
  EXPECT_EQ(log_texts(), (std::vector<std::string>{"pani on", "watering"}));
}

TEST_F(WateringGaugeTest, AfterOneExitEachPressAddsExactlyOneStep) {
  touch(vehicle, "Cul");
  press();
  frames(10);
  touch(vehicle, "Uncul");
  frames(1);
  EXPECT_FALSE(gauge->pani);
  const float after_exit = fill();
  // Ten frames pass with the water flowing and one more after the exit, and the total is eleven
  // steps.
  EXPECT_NEAR(after_exit, 11 * WateringFamily::fill_step, 1e-6f);
  // Touching "Cul" again does not clear panioff. That is why a later press gains a single step,
  // however many frames follow.
  touch(vehicle, "Cul");
  for (int press_number = 1; press_number <= 3; ++press_number) {
    log().clear();
    press();
    EXPECT_TRUE(gauge->panioff) << "the press leaves panioff set";
    frames(5);
    EXPECT_FLOAT_EQ(fill(), after_exit + press_number * WateringFamily::fill_step);
    EXPECT_EQ(log_texts(), (std::vector<std::string>{"watering", "dddddFalse", "dddddFalse",
                                                     "dddddFalse", "dddddFalse", "dddddFalse"}))
        << "the stop line is logged every frame once panioff is set";
  }
}

}  // namespace
}  // namespace furrow::game
