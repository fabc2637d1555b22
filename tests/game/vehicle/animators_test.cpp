/*
 * Places behaviours that change a material or a pose, runs frames, and reads the result back from
 * the material or object the test still holds. They differ in what drives them: blink waits in
 * scaled time, the flip book picks its tile from game time, the spinners turn a fixed angle per
 * frame however long it is, and ObjectUpDown moves once per press. A call to frames() advances
 * 1/60 s per frame, which the expected numbers rely on.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input.hpp"
#include "game/vehicle/BumpTextureTileAnimation.hpp"
#include "game/vehicle/ObjectUpDown.hpp"
#include "game/vehicle/Rotate.hpp"
#include "game/vehicle/Rotation.hpp"
#include "game/vehicle/blink.hpp"
#include "tests/game/vehicle/vehicle_fixture.hpp"

namespace furrow::game {
namespace {

class SceneAnimatorTest : public VehicleFixture {
 protected:
  // A renderer with a material of its own, for a behaviour to animate.
  MaterialRef paint(GameObject& holder) {
    // The renderer and the caller share this material, so a test sees what the behaviour writes
    // without asking the renderer.
    auto material = std::make_shared<Material>();
    material->name = "own";
    rt->add_component<MeshRenderer>(holder).set_material(material);
    return material;
  }

  TextureRef texture(const std::string& name) {
    auto made = std::make_shared<Texture>();
    made->name = name;
    return made;
  }
};

TEST_F(SceneAnimatorTest, BlinkCyclesThreePicturesEveryQuarterSecondOfScaledTime) {
  MaterialRef material;
  place<blink>("Beacon", [&](blink& b) {
    material = paint(b.owner());
    b.a = texture("a");
    b.b = texture("b");
    b.c = texture("c");
  });
  // A material with no texture yet gives an empty name, so the check before the first picture does
  // not read through null.
  auto shown = [&] { return material->main_texture ? material->main_texture->name : ""; };
  const std::vector<std::string> every_quarter{"a", "b", "c", "a", "b", "c", "a"};
  // One frame starts the behaviour; after that, 15 frames of 1/60 s make up one wait of 0.25 s.
  frames(1);
  EXPECT_EQ(shown(), "") << "the first picture comes after the first wait";
  for (const std::string& want : every_quarter) {
    frames(15);
    EXPECT_EQ(shown(), want);
  }
  rt->set_time_scale(0);
  // A full second would bring four more pictures if the waits ran in real time.
  frames(60);
  EXPECT_EQ(shown(), "a") << "the waits stand still while paused";
}

TEST_F(SceneAnimatorTest, BlinkEndsWithItsObjectAndWithoutARendererFails) {
  MaterialRef material;
  Ref<blink> blinker = place<blink>("Beacon", [&](blink& b) {
    material = paint(b.owner());
    b.a = b.b = b.c = texture("a");
  });
  // Switched off before its first wait is over, the behaviour sets no picture, though 30 frames
  // are time for two.
  blinker->owner().set_active(false);
  frames(30);
  EXPECT_EQ(material->main_texture, nullptr);
  place<blink>("Bare");
  // 16 frames cover the start and the first wait, enough for the missing renderer to be reported
  // once.
  frames(16);
  EXPECT_EQ(error_lines().size(), 1u);
}

TEST_F(SceneAnimatorTest, FlipBookTilesOfTheSheet) {
  struct Case {
    int columns, rows;
    float fps;
    double seconds;
    glm::vec2 offset;
    glm::vec2 size;
  };
  // The index is the whole part of seconds × fps, modulo columns × rows. It runs along a row from
  // the left and then down, while v counts from the bottom, so y = 1 - (row + 1) / rows. For 2x1
  // at 1 fps, 3.5 s gives index 3, modulo 2 = 1: the second column, offset 0.5.
  const Case cases[] = {
      {4, 4, 60, 0.5, {0.5f, 0}, {0.25f, 0.25f}},  // index 30 mod 16 = 14: u 2, v 3
      {4, 4, 60, 0, {0, 0.75f}, {0.25f, 0.25f}},   // the first frame is the top left
      {4, 4, 60, 1.0 / 60, {0.25f, 0.75f}, {0.25f, 0.25f}},
      {4, 4, 60, 4.0 / 60, {0, 0.5f}, {0.25f, 0.25f}},  // second row
      {2, 1, 1, 3.5, {0.5f, 0}, {0.5f, 1}},
      {1, 1, 60, 123.4, {0, 0}, {1, 1}},
      {8, 2, 10, 1.55, {0.875f, 0}, {0.125f, 0.5f}},  // index 15
  };
  for (const Case& c : cases) {
    // A plain local object is enough, since tile_at() works from these three fields and the time,
    // with no owner or material.
    BumpTextureTileAnimation sheet;
    sheet.uvAnimationTileX = c.columns;
    sheet.uvAnimationTileY = c.rows;
    sheet.framesPerSecond = c.fps;
    const auto tile = sheet.tile_at(c.seconds);
    const std::string what = std::to_string(c.columns) + "x" + std::to_string(c.rows) + " at " +
                             std::to_string(c.seconds);
    EXPECT_NEAR(tile.offset.x, c.offset.x, 1e-6f) << what;
    EXPECT_NEAR(tile.offset.y, c.offset.y, 1e-6f) << what;
    EXPECT_NEAR(tile.size.x, c.size.x, 1e-6f) << what;
    EXPECT_NEAR(tile.size.y, c.size.y, 1e-6f) << what;
  }
}

TEST_F(SceneAnimatorTest, FlipBookMovesTheBumpMapScaledByItsTilingAtCreation) {
  MaterialRef material;
  Ref<BumpTextureTileAnimation> sheet =
      place<BumpTextureTileAnimation>("Water", [&](BumpTextureTileAnimation& b) {
        // The tiling must be set inside this callback: initTiling is taken as the component is
        // placed, and a later change would miss it.
        material = paint(b.owner());
        material->set_texture_scale("_BumpMap", {2, 3});
      });
  EXPECT_EQ(sheet->initTiling, glm::vec2(2, 3));
  frames(30);  // 0.5 s of game time
  const TextureTransform bump = material->texture_transform("_BumpMap");
  EXPECT_NEAR(bump.offset.x, 0.5f, 1e-4f);
  EXPECT_NEAR(bump.offset.y, 0, 1e-4f);
  // The tile size of 0.25 is multiplied by the first tiling, 2 × 0.25 = 0.5 and 3 × 0.25 = 0.75;
  // the offset is left unscaled.
  EXPECT_NEAR(bump.scale.x, 0.5f, 1e-6f);
  EXPECT_NEAR(bump.scale.y, 0.75f, 1e-6f);
  EXPECT_EQ(material->texture_transform("_MainTex").offset, glm::vec2(0)) << "main map untouched";
}

TEST_F(SceneAnimatorTest, FlipBookWithAnEmptySheetReportsOnceAndStops) {
  // A zero or negative count leaves no tile to pick. The component disables itself, so five frames
  // give one error and not five.
  for (auto [columns, rows] : {std::pair{0, 4}, std::pair{4, 0}, std::pair{-1, 4}}) {
    relaunch();
    MaterialRef material;
    // The captures copy columns and rows by name because a lambda cannot capture structured
    // bindings directly before C++20.
    Ref<BumpTextureTileAnimation> sheet = place<BumpTextureTileAnimation>(
        "Water", [&, columns = columns, rows = rows](BumpTextureTileAnimation& b) {
          material = paint(b.owner());
          b.uvAnimationTileX = columns;
          b.uvAnimationTileY = rows;
        });
    frames(5);
    EXPECT_EQ(error_lines().size(), 1u) << columns << "x" << rows;
    EXPECT_FALSE(sheet->enabled());
    EXPECT_EQ(material->texture_transform("_BumpMap").offset, glm::vec2(0));
  }
}

TEST_F(SceneAnimatorTest, SpinnersTurnAboutTheirOwnAxisPerFrame) {
  const glm::quat tilted = euler_degrees({0, 90, 0});
  struct Case {
    float rate;
    int frames;
    double frame_seconds;
  };
  // The rate is in degrees per frame: 18 × 5 = 90 at 60 and at 15 frames a second alike. A
  // negative rate turns backwards and zero stands still.
  const Case cases[] = {
      {5, 18, 1.0 / 60}, {5, 18, 1.0 / 15}, {-2, 10, 1.0 / 60}, {0, 10, 1.0 / 60}};
  for (const Case& c : cases) {
    // The turn stands on the right of the product, so it goes about the object's own Z axis, not
    // the world's.
    const glm::quat want =
        tilted * glm::angleAxis(glm::radians(c.rate * c.frames), glm::vec3(0, 0, 1));
    relaunch();
    auto rotate = place<Rotate>("Windmill", [&](Rotate& r) {
      r.speed = c.rate;
      r.owner().set_local_rotation(tilted);
    });
    // Rotation and Rotate must agree on the same cases; just the name of the speed field differs.
    auto rotation = place<Rotation>("Fan", [&](Rotation& r) {
      r.sp = c.rate;
      r.owner().set_local_rotation(tilted);
    });
    for (int i = 0; i < c.frames; ++i) rt->frame(c.frame_seconds);
    EXPECT_NEAR(std::abs(glm::dot(rotate->owner().local_rotation(), want)), 1, 1e-5f) << c.rate;
    EXPECT_NEAR(std::abs(glm::dot(rotation->owner().local_rotation(), want)), 1, 1e-5f) << c.rate;
  }
}

class ObjectUpDownTest : public SceneAnimatorTest {
 protected:
  // The moved object starts at the origin without rotation and the target is 1 unit below, turned
  // 90 degrees about X, so position and rotation both have a way to go.
  ObjectUpDownTest() {
    mover = place<ObjectUpDown>("LowerControl", [&](ObjectUpDown& m) {
      m.movedObject = rt->create_object("Implement");
      m.movetotarget = rt->create_object("Lowered");
      m.movetotarget->set_position({0, -1, 0});
      m.movetotarget->set_rotation(euler_degrees({90, 0, 0}));
    });
    // Presses in the tests come after one frame of 1/60 s has run.
    frames(1);
  }

  GameObject& moved() const { return *mover->movedObject; }

  Ref<ObjectUpDown> mover;
};

TEST_F(ObjectUpDownTest, OnePressIsOneSmallStepTowardsTheTargetPose) {
  mover->onpointerdownfn();
  // The step is about 0.0083. It is a distance for the position and a fraction of the way for the
  // rotation.
  const float step = 0.5f / 60;
  EXPECT_NEAR(moved().position().y, -step, 1e-6f);
  const glm::quat want =
      glm::normalize(glm::mix(glm::quat(1, 0, 0, 0), euler_degrees({90, 0, 0}), step));
  EXPECT_NEAR(std::abs(glm::dot(moved().rotation(), want)), 1, 1e-6f);
  mover->onpointerupfn();
  EXPECT_NEAR(moved().position().y, -step, 1e-6f) << "release does nothing";
}

TEST_F(ObjectUpDownTest, NeverPassesTheTargetAndHoldingAddsNoSteps) {
  // The target is now 0.001 away, less than one step of 0.0083, so the move must stop short at the
  // target.
  mover->movetotarget->set_position({0, -0.001f, 0});
  mover->onpointerdownfn();
  EXPECT_NEAR(moved().position().y, -0.001f, 1e-7f);
  mover->movetotarget->set_position({0, -1, 0});
  ObjectRef control = rt->create_object("Control");
  rt->add_component<Canvas>(*control);
  Button& button = rt->add_component<Button>(*control);
  // The button finds its handler by component and method name, so these strings must match the
  // names the class is known by.
  button.on_pointer_down().push_back({mover->owner().ref(), "ObjectUpDown", "onpointerdownfn", {}});
  button.on_pointer_up().push_back({mover->owner().ref(), "ObjectUpDown", "onpointerupfn", {}});
  rt->system<Input>().press(button);
  frames(30);
  // 30 held frames add a single step: -0.001 - 0.0083 = -0.0093.
  EXPECT_NEAR(moved().position().y, -0.001f - 0.5f / 60, 1e-6f);
  rt->system<Input>().release(button);
  frames(1);
  EXPECT_NEAR(moved().position().y, -0.001f - 0.5f / 60, 1e-6f);
}

}  // namespace
}  // namespace furrow::game
