/*
 * An effect counts as on only while its own enabled flag and its holder's active state both hold;
 * the test drops one condition at a time.
 */
#include <gtest/gtest.h>

#include "engine/render/screen_effects.hpp"
#include "support/runtime_fixture.hpp"

namespace furrow {
namespace {

using ScreenEffectTest = testing::RuntimeFixture;

TEST_F(ScreenEffectTest, IsOnWhileEnabledAndActive) {
  ObjectRef holder = rt->create_object("Glow");
  ScreenEffect& glow = rt->add_component<ScreenEffect>(*holder);
  EXPECT_TRUE(glow.on());
  glow.set_enabled(false);
  EXPECT_FALSE(glow.on());
  glow.set_enabled(true);
  holder->set_active(false);
  EXPECT_FALSE(glow.on());
}

}  // namespace
}  // namespace furrow
