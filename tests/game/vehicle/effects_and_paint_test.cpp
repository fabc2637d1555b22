/*
 * Checks two behaviours that carry settings over to the scene. EffectController reads the quality
 * level as frames run and switches the screen effects, so its tests set a level, run a frame and
 * look. SetSelectedCar paints as it is placed, so the stored choices must be written before
 * open(), and no frame is needed afterwards.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/platform.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/screen_effects.hpp"
#include "engine/store/profile_store.hpp"
#include "game/vehicle/EffectController.hpp"
#include "game/vehicle/SetSelectedCar.hpp"
#include "tests/game/vehicle/vehicle_fixture.hpp"

namespace furrow::game {
namespace {

class EffectControllerTest : public VehicleFixture {
 protected:
  // The starting state is the caller's choice, so a test can tell an effect that was switched from
  // one that was left alone.
  Ref<ScreenEffect> effect(const std::string& name, bool enabled) {
    ObjectRef holder = rt->create_object(name);
    ScreenEffect& made = rt->add_component<ScreenEffect>(*holder);
    made.set_enabled(enabled);
    return Ref<ScreenEffect>(made);
  }
};

TEST_F(EffectControllerTest, EffectsAreOnAboveQualityLevelTwo) {
  struct Case {
    int level;
    bool on;
  };
  const Case cases[] = {{0, false}, {1, false}, {2, false}, {3, true}, {4, true}, {5, true}};
  for (const Case& c : cases) {
    // Both starting states are tried at each level, so the controller has to switch effects off as
    // well as on.
    for (bool before : {false, true}) {
      relaunch();
      Ref<ScreenEffect> reflection = effect("Reflection", before);
      Ref<ScreenEffect> glow = effect("Glow", before);
      place<EffectController>("Effects", [&](EffectController& e) {
        e.generate2dReflection = reflection;
        e.glowEffect = glow;
      });
      // The level is set after the controller is placed, so it has to be read during the frame and
      // not at placing.
      rt->system<Platform>().set_quality_level(c.level);
      frames(1);
      EXPECT_EQ(reflection->enabled(), c.on) << "level " << c.level;
      EXPECT_EQ(glow->enabled(), c.on) << "level " << c.level;
      EXPECT_EQ(reflection->on(), c.on);
    }
  }
}

TEST_F(EffectControllerTest, FollowsAChangeOfLevelAndSkipsAnAbsentEffect) {
  Ref<ScreenEffect> glow = effect("Glow", false);
  // generate2dReflection stays unset here; the controller must pass over it without an error line.
  place<EffectController>("Effects", [&](EffectController& e) { e.glowEffect = glow; });
  rt->system<Platform>().set_quality_level(3);
  frames(1);
  EXPECT_TRUE(glow->enabled());
  rt->system<Platform>().set_quality_level(2);
  frames(1);
  EXPECT_FALSE(glow->enabled());
  EXPECT_TRUE(error_lines().empty());
}

class SetSelectedCarTest : public VehicleFixture {
 protected:
  // Six colours c0…c5 and a vehicle of two body parts and two wheels, all painted "none".
  Ref<SetSelectedCar> open(std::size_t colour_count = 6) {
    return place<SetSelectedCar>("Bus", [&](SetSelectedCar& car) {
      // Colours are named after their index, so a painted name shows which index was picked. A
      // smaller count makes the higher indexes invalid.
      for (std::size_t i = 0; i < colour_count; ++i) {
        auto colour = std::make_shared<Material>();
        colour->name = "c" + std::to_string(i);
        car.colors.push_back(colour);
      }
      for (const char* name : {"Body", "Roof"}) car.body.push_back(part(name));
      for (const char* name : {"WheelLeft", "WheelRight"}) car.wheel.push_back(part(name));
    });
  }

  ObjectRef part(const std::string& name) {
    ObjectRef made = rt->create_object(name);
    // Parts start with a material of a known name, which marks those the painter did not reach.
    auto none = std::make_shared<Material>();
    none->name = "none";
    rt->add_component<MeshRenderer>(*made).set_material(none);
    return made;
  }

  static std::vector<std::string> painted(const std::vector<ObjectRef>& parts) {
    std::vector<std::string> names;
    for (const ObjectRef& p : parts) names.push_back(p->require<MeshRenderer>().material()->name);
    return names;
  }
};

TEST_F(SetSelectedCarTest, PaintsBodyAndWheelsFromTheStoredChoices) {
  struct Case {
    std::string what;
    std::vector<std::pair<std::string, int>> stored;
    std::size_t colours;
    std::vector<std::string> body, wheel;
    std::size_t errors;
  };
  using Names = std::vector<std::string>;
  // With nothing stored the body takes index 0 and the wheels index 4. The body is painted first:
  // a bad body index ends the work before the wheels, while a bad wheel index leaves the body
  // painted. With 4 colours the valid indexes are 0 to 3, so the default wheel index is already
  // outside.
  const Case cases[] = {
      {"nothing stored", {}, 6, Names{"c0", "c0"}, Names{"c4", "c4"}, 0},
      {"both stored",
       {{"selectedBody", 2}, {"selectedWheel", 5}},
       6,
       Names{"c2", "c2"},
       Names{"c5", "c5"},
       0},
      {"body outside: nothing painted",
       {{"selectedBody", 6}},
       6,
       Names{"none", "none"},
       Names{"none", "none"},
       1},
      {"negative body", {{"selectedBody", -1}}, 6, Names{"none", "none"}, Names{"none", "none"}, 1},
      {"wheel outside: bodies only",
       {{"selectedWheel", 9}},
       6,
       Names{"c0", "c0"},
       Names{"none", "none"},
       1},
      {"too few colours for the default wheel", {}, 4, Names{"c0", "c0"}, Names{"none", "none"}, 1},
  };
  for (const Case& c : cases) {
    // A new store before each relaunch keeps the choices of one case from reaching the next.
    store = make_memory_store();
    relaunch();
    for (const auto& [key, value] : c.stored) store->write_int(key, value);
    Ref<SetSelectedCar> car = open(c.colours);
    EXPECT_EQ(painted(car->body), c.body) << c.what;
    EXPECT_EQ(painted(car->wheel), c.wheel) << c.what;
    // A bad index is reported once, not once per part, although there are two of each kind.
    EXPECT_EQ(error_lines().size(), c.errors) << c.what;
  }
}

}  // namespace
}  // namespace furrow::game
