/*
 * Feeds contacts between tagged objects and pickups to the runtime, then checks the power total,
 * the sounds, the label and the pickup's removal. Powerup::power is static, so the pickups share
 * one total, and relaunch() takes it back to 0. A contact changes the total at once, but the
 * pickup's removal and the label show up when frames run, so tests of those call frames() first.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/ui/gui.hpp"
#include "game/vehicle/Powerup.hpp"
#include "tests/game/vehicle/vehicle_fixture.hpp"

namespace furrow::game {
namespace {

class PowerupTest : public VehicleFixture {
 protected:
  // A pickup that destroys itself when collected, as the scenes set it up.
  Ref<Powerup> pickup(const std::string& name) {
    return place<Powerup>(name, [&](Powerup& p) {
      rt->add_component<AudioSource>(p.owner());
      p.powersound = rt->assets().clip("audio_click");
      // The pickup's own object is the one destroyed on collection; a later test clears this
      // reference to see what happens without it.
      p.powerrr = p.owner().ref();
    });
  }

  ObjectRef vehicle(const std::string& tag) {
    ObjectRef made = rt->create_object("Vehicle");
    made->set_tag(tag);
    return made;
  }

  std::size_t sounds() const { return rt->system<Audio>().played().size(); }
};

TEST_F(PowerupTest, TwoPickupsGiveTwentyOnEveryLabel) {
  Ref<Powerup> first = pickup("Pickup1");
  Ref<Powerup> second = pickup("Pickup2");
  Ref<Powerup> third = pickup("Pickup3");
  ObjectRef player = vehicle("Player");
  // The player comes first in one contact and second in the other, so both orders must collect, at
  // 10 each.
  rt->collision_contact(player, first->owner().ref());
  rt->collision_contact(second->owner().ref(), player);
  frames(2);  // collected pickups go at the end of the first frame
  EXPECT_EQ(Powerup::power, 20);
  EXPECT_EQ(sounds(), 2u);
  EXPECT_FALSE(first.alive());
  EXPECT_FALSE(second.alive());
  ASSERT_TRUE(third.alive());
  const auto& pass = rt->system<Gui>().last_pass();
  // Pickups draw the label themselves: with two gone, the third gives a single item.
  ASSERT_EQ(pass.size(), 1u);
  EXPECT_EQ(pass[0].text, "Engin Power : 20 %");
  EXPECT_EQ(pass[0].kind, GuiItem::Kind::label);
  EXPECT_FLOAT_EQ(pass[0].rect.x, 0.2f);
  EXPECT_FLOAT_EQ(pass[0].rect.y, 0.01f);
  EXPECT_FLOAT_EQ(pass[0].rect.width, 0.3f);
  EXPECT_FLOAT_EQ(pass[0].rect.height, 0.3f);
}

TEST_F(PowerupTest, OnlyThePlayersTagCollects) {
  Ref<Powerup> p = pickup("Pickup");
  // Tags match by exact case, so "player" fails. The trigger contact has the right tag but is the
  // wrong kind of contact.
  for (const char* tag : {"Untagged", "player", "chassiss"}) {
    rt->collision_contact(vehicle(tag), p->owner().ref());
    rt->trigger_contact(vehicle("Player"), p->owner().ref());
  }
  frames(1);
  EXPECT_EQ(Powerup::power, 0);
  EXPECT_TRUE(p.alive());
  EXPECT_EQ(sounds(), 0u);
  EXPECT_TRUE(rt->system<Gui>().drew_label("Engin Power : 0 %"));
}

TEST_F(PowerupTest, TheBonusAddsFiveAndThePowerLastsOnlyForTheProcess) {
  Ref<Powerup> p = pickup("Pickup");
  // A direct call adds 5 where a contact adds 10, so two calls give 10.
  p->addpower();
  p->addpower();
  EXPECT_EQ(Powerup::power, 10);
  EXPECT_EQ(Powerup::power_text(-5), "Engin Power : -5 %");
  relaunch();
  EXPECT_EQ(Powerup::power, 0);
}

TEST_F(PowerupTest, AMissingPowerObjectStillCountsTheCollection) {
  Ref<Powerup> p = pickup("Pickup");
  p->powerrr = {};
  rt->collision_contact(vehicle("Player"), p->owner().ref());
  EXPECT_EQ(Powerup::power, 10);
  EXPECT_EQ(error_lines().size(), 1u);
}

TEST_F(PowerupTest, SpinsTenTimesItsSpeedInDegreesPerSecond) {
  struct Case {
    float speed;
    double frame_seconds;
    int frames;
    float degrees;
  };
  // Degrees are speed × 10 × seconds: 60 × 10 × 9/60 = 90, and 3 × 10 × 60/60 = 30.
  const Case cases[] = {{60, 1.0 / 60, 9, 90}, {60, 1.0 / 30, 3, 60}, {3, 1.0 / 60, 60, 30}};
  for (const Case& c : cases) {
    relaunch();
    Ref<Powerup> p = pickup("Pickup");
    p->speed = c.speed;
    p->owner().set_rotation(euler_degrees({90, 0, 0}));  // tilted: the turn is about world up
    for (int i = 0; i < c.frames; ++i) rt->frame(c.frame_seconds);
    // The turn stands on the left of the product, so it is applied in world space after the tilt.
    const glm::quat want =
        glm::angleAxis(glm::radians(c.degrees), glm::vec3(0, 1, 0)) * euler_degrees({90, 0, 0});
    // q and -q are the same rotation, so the dot product is compared by size and not by sign.
    EXPECT_NEAR(std::abs(glm::dot(p->owner().rotation(), want)), 1, 1e-5f) << c.speed;
  }
  relaunch();
  Ref<Powerup> p = pickup("Pickup");
  rt->set_time_scale(0);
  frames(10);
  EXPECT_NEAR(std::abs(p->owner().rotation().w), 1, 1e-6f) << "no spin while paused";
}

}  // namespace
}  // namespace furrow::game
