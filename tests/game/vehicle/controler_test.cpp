/*
 * Replays short lists of pointer events on a controler and compares the three values it holds at
 * the end. apply() turns an event into the matching call or field write, and these take effect at
 * once, so no frames are run. The gear counts when the throttle is pressed, which makes the order
 * of events part of each case.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/vehicle/controler.hpp"
#include "tests/game/vehicle/vehicle_fixture.hpp"

namespace furrow::game {
namespace {

class ControlerTest : public VehicleFixture {};

// One pointer event on a control, as the scene binds it.
struct Event {
  enum Kind { gear, throttle_down, throttle_up, steer_down, steer_up, brake_down, brake_up };
  Kind kind;
  // Read for gear, steer_down and brake_down; the other kinds ignore it, so the cases leave it
  // out.
  float value = 0;
};

void apply(controler& input, const Event& event) {
  switch (event.kind) {
    case Event::gear:
      // The gear is a plain field with no handler, so writing it cannot change a throttle that is
      // already held.
      input.gearVal = event.value;
      break;
    case Event::throttle_down:
      input.PointerDown();
      break;
    case Event::throttle_up:
      input.PointerUp();
      break;
    case Event::steer_down:
      input.SteerPointerDown(event.value);
      break;
    case Event::steer_up:
      // Takes no side: a release of either steering control centres the steering, even while the
      // other is held.
      input.SteerPointerUp();
      break;
    case Event::brake_down:
      input.HandBrakeDown(event.value);
      break;
    case Event::brake_up:
      input.HandBrakeUp();
      break;
  }
}

TEST_F(ControlerTest, EachEventSetsOneValue) {
  struct Case {
    std::string what;
    std::vector<Event> events;
    float throtle, steer, handBrake;
  };
  // Traced for the gear change: gear 0.8 and a press give 0.8, gear -0.5 changes nothing, the
  // release gives 0, and the second press gives -0.5. A negative gear thus gives a negative
  // throttle.
  const Case cases[] = {
      {"nothing pressed", {}, 0, 0, 0},
      {"throttle copies the gear", {{Event::gear, 0.8f}, {Event::throttle_down}}, 0.8f, 0, 0},
      {"a later gear waits for the next press",
       {{Event::gear, 0.8f}, {Event::throttle_down}, {Event::gear, -0.5f}},
       0.8f,
       0,
       0},
      {"the next press takes the new gear",
       {{Event::gear, 0.8f},
        {Event::throttle_down},
        {Event::gear, -0.5f},
        {Event::throttle_up},
        {Event::throttle_down}},
       -0.5f,
       0,
       0},
      {"throttle released",
       {{Event::gear, 1}, {Event::throttle_down}, {Event::throttle_up}},
       0,
       0,
       0},
      {"steering held", {{Event::steer_down, -1}}, 0, -1, 0},
      {"one steering control released while the other is held",
       {{Event::steer_down, -1}, {Event::steer_down, 1}, {Event::steer_up}},
       0,
       0,
       0},
      {"handbrake held", {{Event::brake_down, 1}}, 0, 0, 1},
      {"handbrake released", {{Event::brake_down, 1}, {Event::brake_up}}, 0, 0, 0},
      {"all three held",
       {{Event::gear, 1},
        {Event::throttle_down},
        {Event::steer_down, 0.5f},
        {Event::brake_down, 1}},
       1,
       0.5f,
       1},
  };
  for (const Case& c : cases) {
    // A new run and a new component per case, so that a control left held in one case does not
    // carry over to the next.
    relaunch();
    Ref<controler> input = place<controler>("Controls");
    for (const Event& event : c.events) apply(*input, event);
    EXPECT_FLOAT_EQ(input->throtle, c.throtle) << c.what;
    EXPECT_FLOAT_EQ(input->steer, c.steer) << c.what;
    EXPECT_FLOAT_EQ(input->handBrake, c.handBrake) << c.what;
  }
}

}  // namespace
}  // namespace furrow::game
