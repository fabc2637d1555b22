#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/canvas.hpp"
#include "game/game.hpp"
#include "game/missions/tractor/WateringGauge.hpp"
#include "support/runtime_fixture.hpp"

namespace furrow::game {
namespace {

// A vehicle with a gauge of its own; the image starts enabled, as a scene saves it.
class WateringGaugeTest : public furrow::testing::RuntimeFixture {
 protected:
  WateringGaugeTest() {
    register_game_types(registry());
    relaunch();
    vehicle = rt->create_object("WaterTank");
    vehicle->set_active(false);
    gauge = Ref<WateringGauge>(rt->add_component<WateringGauge>(*vehicle));
    ObjectRef filler = rt->create_object("Filler");
    gauge->fiiler = Ref<Image>(rt->add_component<Image>(*filler));
    gauge->fiiler->set_fill_amount(0);
    vehicle->set_active(true);
    frames(1);
    log().clear();
  }

  void touch(const std::string& tag) {
    ObjectRef volume = rt->create_object("Volume " + tag);
    volume->set_tag(tag);
    rt->trigger_contact(vehicle, volume);
  }

  void press() { call_operation(*gauge, registry().of(*gauge), "Watering"); }
  float fill() const { return gauge->fiiler->fill_amount(); }

  std::vector<std::string> lines() const {
    std::vector<std::string> texts;
    for (const auto& line : log().lines()) texts.push_back(line.text);
    return texts;
  }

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
    gauge->panioff = false;
    gauge->fiiler->set_enabled(false);
    log().clear();
    touch(c.tag);
    EXPECT_EQ(gauge->fiiler->drawn(), c.image_shown) << c.tag;
    EXPECT_EQ(gauge->panioff, c.panioff) << c.tag;
    EXPECT_EQ(lines(), c.lines) << c.tag;
  }
}

TEST_F(WateringGaugeTest, TheGaugeFillsWhileTheWaterFlowsWithoutCompletion) {
  touch("Cul");
  press();
  EXPECT_TRUE(gauge->pani);
  frames(2500);
  EXPECT_EQ(fill(), 1.0f);
  EXPECT_EQ(rt->time_scale(), 1.0);
  EXPECT_FALSE(Fountain_Move::q4bol);
  EXPECT_EQ(lines(), (std::vector<std::string>{"pani on", "watering"}));
}

TEST_F(WateringGaugeTest, AfterOneExitEachPressAddsExactlyOneStep) {
  touch("Cul");
  press();
  frames(10);
  touch("Uncul");
  frames(1);
  EXPECT_FALSE(gauge->pani);
  const float after_exit = fill();
  EXPECT_NEAR(after_exit, 11 * WateringFamily::fill_step, 1e-6f);
  touch("Cul");
  for (int press_number = 1; press_number <= 3; ++press_number) {
    log().clear();
    press();
    EXPECT_TRUE(gauge->panioff) << "the press leaves panioff set";
    frames(5);
    EXPECT_FLOAT_EQ(fill(), after_exit + press_number * WateringFamily::fill_step);
    EXPECT_EQ(lines(), (std::vector<std::string>{"watering", "dddddFalse", "dddddFalse",
                                                 "dddddFalse", "dddddFalse", "dddddFalse"}))
        << "the stop line is logged every frame once panioff is set";
  }
}

}  // namespace
}  // namespace furrow::game
