/*
 * Checks the trail of pieces that LandCultivateByIn spawns behind a working tractor.
 * GasButton::Swap and the tractor's position inside the field box decide whether a piece appears,
 * the marker supplies its place, and toggle alternates between two placements. open_scene() wires
 * and starts the spawner, the first frame passes as a wait, and later frames add one piece each
 * while both conditions hold.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/colliders.hpp"
#include "game/game_fixture.hpp"
#include "game/missions/tractor/GasButton.hpp"
#include "game/missions/tractor/LandCultivateByIn.hpp"

namespace furrow::game {
namespace {

// A 20 × 4 × 20 field box around the origin, the tractor in its middle, the hidden marker at
// (1, 5, 2) turned about Y, and the trail spawner turned another way.
class LandCultivateByInTest : public TestAssetsFixture {
 protected:
  LandCultivateByIn& open_scene() {
    ObjectRef field = rt->create_object("Field");
    rt->add_component<BoxCollider>(*field).set_size({20, 4, 20});
    tractor = rt->create_object("Tractor");
    marker = rt->create_object("Invisible_Cube");
    marker->set_position({1, 5, 2});
    marker->set_rotation(marker_turn);
    piece = rt->create_object("Piece");
    piece->set_position({100, 0, 100});

    ObjectRef spawner = rt->create_object("Spawner");
    spawner->set_rotation(spawner_turn);
    // Kept inactive until the references and toggle are set, as the trail begins once the spawner
    // starts.
    spawner->set_active(false);
    auto& trail = rt->add_component<LandCultivateByIn>(*spawner);
    trail.field = field;
    trail.tractor = tractor;
    trail.Invisible_Cube = marker;
    trail.pieceTemplate = piece;
    trail.toggle = true;
    spawner->set_active(true);
    return trail;
  }

  // Counts copies of the template but not the template itself, so a fresh scene gives 0.
  int pieces() const { return rt->live_clones(piece); }

  static long second_obj_lines() { return times_logged("2nd obj"); }

  glm::quat marker_turn = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  // 100 degrees away from the marker's turn, so a piece's rotation reveals which of the two it was
  // given.
  glm::quat spawner_turn = glm::angleAxis(glm::radians(-70.0f), glm::vec3(0, 1, 0));
  ObjectRef tractor, marker, piece;
};

void expect_near(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

void expect_same_turn(glm::quat actual, glm::quat expected) {
  // A quaternion and its negative describe the same turn, so the sign of the dot product is
  // dropped before comparing with 1.
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

TEST_F(LandCultivateByInTest, OnePieceAFrameWhileWorkingAfterAOneFrameWait) {
  GasButton::Swap = true;
  LandCultivateByIn& trail = open_scene();
  frames(1);
  EXPECT_EQ(pieces(), 0);
  GasButton::Swap = true;  // the scene's GasButton would clear it; this scene has none
  frames(10);
  EXPECT_EQ(pieces(), 10);
  EXPECT_EQ(trail.c, 10);
  // The line is logged for the second placement alone, so ten alternating pieces give five.
  EXPECT_EQ(second_obj_lines(), 5);
}

TEST_F(LandCultivateByInTest, PiecesAlternateBetweenTheTwoPlacements) {
  LandCultivateByIn& trail = open_scene();
  frames(1);
  GasButton::Swap = true;
  frames(1);
  ASSERT_TRUE(trail.obj1.alive());
  ObjectRef first = trail.obj1;
  expect_near(first->position(), {1, 2, 2});  // 3.0 below the marker
  expect_same_turn(first->rotation(), marker_turn);
  EXPECT_TRUE(trail.toggle);
  EXPECT_EQ(second_obj_lines(), 0);

  marker->set_position({4, 6, 7});  // the vehicle moved on
  frames(1);
  ASSERT_TRUE(trail.obj2.alive());
  expect_near(trail.obj2->position(), {4, 3.8f, 2});  // 2.2 below, at the first piece's z
  expect_same_turn(trail.obj2->rotation(), spawner_turn);
  // toggle names the placement just used: true after the first kind and false after the second, so
  // the next piece is of the first kind again.
  EXPECT_FALSE(trail.toggle);
  EXPECT_EQ(second_obj_lines(), 1);

  frames(1);
  EXPECT_NE(trail.obj1, first);
  expect_near(trail.obj1->position(), {4, 3, 7});
  EXPECT_TRUE(first.alive());  // pieces stay
}

// The box reaches 10, 2 and 10 from its centre and its surface counts as inside: a tractor at (10,
// 2, -10) leaves three pieces in three frames, while x = 10.01 or y = 2.5 leaves none.
TEST_F(LandCultivateByInTest, ATrailNeedsTheSwitchAndTheTractorInsideTheFieldBox) {
  struct Case {
    glm::vec3 tractor;
    bool swap;
    int pieces;
  };
  const Case cases[] = {
      {{0, 0, 0}, true, 3},    {{10, 2, -10}, true, 3}, {{10.01f, 0, 0}, true, 0},
      {{0, 2.5f, 0}, true, 0}, {{0, 0, 0}, false, 0},   {{30, 0, 30}, false, 0},
  };
  for (const Case& c : cases) {
    relaunch();
    open_scene();
    tractor->set_position(c.tractor);
    frames(1);
    GasButton::Swap = c.swap;
    frames(3);
    EXPECT_EQ(pieces(), c.pieces) << c.tractor.x << " " << c.tractor.y << " " << c.tractor.z;
  }
}

// Frames still pass while the time scale is 0, but none of the 30 adds a piece. The first frame
// after the pause continues the count from 2 to 3.
TEST_F(LandCultivateByInTest, NoPiecesPileUpWhileTheGameIsPaused) {
  LandCultivateByIn& trail = open_scene();
  frames(1);
  GasButton::Swap = true;
  frames(2);
  rt->set_time_scale(0);
  frames(30);
  EXPECT_EQ(pieces(), 2);
  rt->set_time_scale(1);
  frames(1);
  EXPECT_EQ(trail.c, 3);
}

TEST_F(LandCultivateByInTest, AFieldWithoutBoxVolumeEndsTheTrailWithOneError) {
  LandCultivateByIn& trail = open_scene();
  // Replaced before the first frame, so the trail meets a field without a BoxCollider. Five frames
  // give one error and not five, which shows that the trail ends instead of trying again.
  trail.field = rt->create_object("Bare");
  GasButton::Swap = true;
  frames(5);
  EXPECT_EQ(pieces(), 0);
  EXPECT_EQ(error_lines().size(), 1u);
}

}  // namespace
}  // namespace furrow::game
