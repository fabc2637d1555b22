/*
 * Exercises the object tree of a running engine: poses under parents, cloning of loaded templates,
 * and operations called by name. The tests derive from RuntimeFixture and work on its runtime
 * `rt`, except the last, which builds its own. Cloning and Messages first load a scene and empty
 * the journal, so that what a test reads afterwards comes from its own calls. Results are read
 * back through object handles, probe components, the journal and the error lines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/engine.hpp"
#include "support/runtime_fixture.hpp"

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float tolerance = 1e-4f;

void expect_near(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class Transforms : public RuntimeFixture {};

TEST_F(Transforms, ReparentingKeepsTheWorldPose) {
  ObjectRef parent = rt->create_object("Parent");
  parent->set_position({10, 0, 0});
  // A quarter turn about Y carries +Z to +X and +X to -Z; the expected positions in these tests
  // rest on that.
  parent->set_rotation(euler_degrees({0, 90, 0}));
  parent->set_local_scale({2, 2, 2});
  ObjectRef child = rt->create_object("Child");
  child->set_position({1, 2, 3});
  child->set_parent(parent);
  expect_near(child->position(), {1, 2, 3});
  expect_near(child->forward(), {0, 0, 1});
  // The child had scale 1 in the world, so under a parent of scale 2 its local scale has to become
  // 0.5 to look the same.
  expect_near(child->local_scale(), {0.5f, 0.5f, 0.5f});

  // The parent moves by 10 along X, and the child's world X follows from 1 to 11.
  parent->set_position({20, 0, 0});
  expect_near(child->position(), {11, 2, 3});
  // An empty handle as parent detaches the child. It keeps its world pose and goes to the end of
  // the list of roots.
  child->set_parent({});
  expect_near(child->position(), {11, 2, 3});
  EXPECT_EQ(rt->roots().back(), child);
}

TEST_F(Transforms, LocalPositionIsRotatedAndScaledByTheParent) {
  ObjectRef parent = rt->create_object("Parent");
  parent->set_rotation(euler_degrees({0, 90, 0}));
  parent->set_local_scale({2, 2, 2});
  ObjectRef child = rt->create_object("Child", parent);
  child->set_local_position({0, 0, 1});
  // The local offset of 1 along Z is doubled by the scale, then turned onto X, which gives (2, 0,
  // 0).
  expect_near(child->position(), {2, 0, 0});
}

// World matrices are kept between reads: each way of moving an object, or one above it, must
// reach the grandchild's world position read just before.
TEST_F(Transforms, AKeptWorldPoseFollowsEveryMoveAbove) {
  struct Case {
    const char* move;
    std::function<void(ObjectRef root, ObjectRef middle, ObjectRef other)> apply;
    // World position expected of the leaf after the move. Before it the leaf is at (1, 1, 0): 1
    // along X from the middle and 1 along Y from its own offset.
    glm::vec3 leaf_at;
  };
  const Case cases[] = {
      {"root's local position",
       [](ObjectRef r, ObjectRef, ObjectRef) {
         r->set_local_position({5, 0, 0});
       },
       {6, 1, 0}},
      {"middle's world position",
       [](ObjectRef, ObjectRef m, ObjectRef) {
         m->set_position({0, 0, 4});
       },
       {0, 1, 4}},
      {"root's rotation",
       [](ObjectRef r, ObjectRef, ObjectRef) {
         // Turning the root swings the middle from (1, 0, 0) to (0, 0, -1). The leaf's offset lies
         // along the turning axis and stays, so it ends at (0, 1, -1).
         r->set_rotation(euler_degrees({0, 90, 0}));
       },
       {0, 1, -1}},
      {"middle's scale",
       [](ObjectRef, ObjectRef m, ObjectRef) {
         // Only the leaf's offset below the middle is stretched, from 1 to 3 along Y; the middle's
         // own position does not change.
         m->set_local_scale({1, 3, 1});
       },
       {1, 3, 0}},
      {"middle moved under another parent, its pose kept local",
       [](ObjectRef, ObjectRef m, ObjectRef o) { m->set_parent(o, false); },
       {1, 1, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.move);
    // The objects of earlier passes stay in the runtime under the same names, so each case works
    // through handles and does not look names up.
    ObjectRef root = rt->create_object("Root");
    ObjectRef middle = rt->create_object("Middle", root);
    middle->set_local_position({1, 0, 0});
    ObjectRef leaf = rt->create_object("Leaf", middle);
    leaf->set_local_position({0, 1, 0});
    ObjectRef other = rt->create_object("Other");
    other->set_position({0, 0, 7});
    expect_near(leaf->position(), {1, 1, 0});
    // The last column of a glm transform holds its translation, so the matrix and position() must
    // agree, both before and after the move.
    expect_near(glm::vec3(leaf->world_matrix()[3]), {1, 1, 0});
    c.apply(root, middle, other);
    expect_near(leaf->position(), c.leaf_at);
    expect_near(glm::vec3(leaf->world_matrix()[3]), c.leaf_at);
  }
}

TEST_F(Transforms, LookAtTurnsForwardToTheTargetWithTheUpHint) {
  ObjectRef eye = rt->create_object("Eye");
  eye->set_position({0, 0, 0});
  eye->look_at({0, 0, -5});
  expect_near(eye->forward(), {0, 0, -1});
  expect_near(eye->up(), {0, 1, 0});
  // Straight up is parallel to the Y axis, which cannot then settle the roll, so another up hint
  // is passed.
  eye->look_at({0, 10, 0}, {0, 0, 1});
  expect_near(eye->forward(), {0, 1, 0});
}

TEST_F(Transforms, RotateAroundMovesAndTurns) {
  ObjectRef moon = rt->create_object("Moon");
  moon->set_position({5, 0, 0});
  // The quarter turn applies to both the place and the facing: (5, 0, 0) goes to (0, 0, -5), and
  // forward goes from +Z to +X.
  moon->rotate_around({0, 0, 0}, {0, 1, 0}, 90);
  expect_near(moon->position(), {0, 0, -5});
  expect_near(moon->forward(), {1, 0, 0});
}

TEST_F(Transforms, MoveTowardsStepsWithoutOvershooting) {
  expect_near(move_towards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
  // Only 1 is left to go, less than the step of 3, so the result is the target itself.
  expect_near(move_towards({9, 0, 0}, {10, 0, 0}, 3), {10, 0, 0});
  // With no distance left there is no direction to step in; the point must come back unchanged and
  // not as NaN.
  expect_near(move_towards({1, 1, 1}, {1, 1, 1}, 3), {1, 1, 1});
}

TEST_F(Transforms, EulerAnglesRoundTrip) {
  const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {0, 90, 0}, {45, 0, 30}};
  for (auto degrees : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<float>{degrees.x, degrees.y, degrees.z}));
    glm::quat q = euler_degrees(degrees);
    glm::quat back = euler_degrees(to_euler_degrees(q));
    // The angles may come back as another triple for the same rotation, and q and -q turn alike,
    // so the quaternions are compared by the size of their dot product, which is 1 for equal
    // rotations.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1, 1e-5);
  }
}

TEST_F(Transforms, AnObjectCannotBecomeItsOwnDescendant) {
  ObjectRef a = rt->create_object("A");
  ObjectRef b = rt->create_object("B", a);
  // B is already below A, so accepting this would close a loop in the tree.
  EXPECT_THROW(a->set_parent(b), std::logic_error);
}

class Cloning : public RuntimeFixture {
 protected:
  void SetUp() override {
    load_now("CoreTemplates");
    // Drops the entries made by loading, as the tests compare the journal entry for entry.
    take_journal();
  }
};

TEST_F(Cloning, CopiesTheSubtreeAndRemapsInnerReferences) {
  ObjectRef original = object("FirstPanel");
  ObjectRef user = object("User");
  probe("User").target = user;
  ObjectRef copy = rt->clone(original, {1, 2, 3}, euler_degrees({0, 180, 0}));
  // The hooks have run by the time clone returns, parent before child, and each object is created
  // and enabled before the next one starts.
  EXPECT_THAT(take_journal(), ElementsAre("panel:on_create", "panel:on_enable", "button:on_create",
                                          "button:on_enable"));
  expect_near(copy->position(), {1, 2, 3});
  Probe& copied = copy->require<Probe>();
  EXPECT_EQ(copied.target, copy->child("Button")) << "references inside the copy point inside";
  EXPECT_EQ(copied.value, 1);
  EXPECT_EQ(rt->live_clones(original), 1);

  // glm takes w first, so {1, 0, 0, 0} is the identity rotation.
  ObjectRef user_copy = rt->clone(user, {}, {1, 0, 0, 0});
  EXPECT_EQ(user_copy->require<Probe>().targets, probe("User").targets)
      << "references outside the copy stay";
  rt->destroy(copy);
  // The count falls as soon as the copy is destroyed, with no frame in between.
  EXPECT_EQ(rt->live_clones(original), 0);
}

TEST_F(Cloning, CountsLiveClonesPerTemplate) {
  ObjectRef original = object("FirstPanel");
  for (int i = 0; i < 3; ++i) rt->clone(original, {float(i), 0, 0}, {1, 0, 0, 0});
  EXPECT_EQ(rt->live_clones(original), 3);
  EXPECT_EQ(rt->live_clones(object("User")), 0);
}

class Messages : public RuntimeFixture {
 protected:
  void SetUp() override {
    load_now("CoreA");
    take_journal();
  }
};

TEST_F(Messages, RunTheOperationOfTheNamedObject) {
  // A sent message runs inside the call, so its effect shows before any frame has passed.
  rt->send_message("B", "Bump");
  EXPECT_EQ(probe("B").value, 1);
  rt->post_message("B", "Bump");
  EXPECT_EQ(probe("B").value, 1) << "posted messages wait for the next frame";
  frames(1);
  EXPECT_EQ(probe("B").value, 2);
}

// An undeliverable message is logged and does not throw. The two lines tell a name that no active
// object has from an object that was found but lacks the operation, which is given by its full
// path.
TEST_F(Messages, WithoutReceiverAreReported) {
  rt->send_message("Nobody", "Bump");
  rt->send_message("B", "NoSuchOperation");
  EXPECT_THAT(error_lines(), ElementsAre("message Bump: no active object named 'Nobody'",
                                         "message NoSuchOperation: no receiver on /Root/B"));
}

TEST(Operations, ArgumentsAreCheckedAgainstTheOperation) {
  // There is no fixture here, so the probe types are registered by hand before a component of that
  // type is used.
  register_probes();
  Runtime rt(make_memory_store(), FURROW_TEST_DIR "/assets", install_engine);
  Probe& p = rt.add_component<Probe>(*rt.create_object("P"));
  const TypeInfo& type = registry().of(p);
  call_operation(p, type, "Add", 5);
  call_operation(p, type, "Bump");
  EXPECT_EQ(p.value, 6);
  // A wrong type, an argument too many and an unknown name are each refused before anything runs,
  // which is why the value is still 5 + 1 = 6 at the end.
  EXPECT_THROW(call_operation(p, type, "Add", "five"), std::invalid_argument);
  EXPECT_THROW(call_operation(p, type, "Bump", 1), std::invalid_argument);
  EXPECT_THROW(call_operation(p, type, "Missing"), std::invalid_argument);
  EXPECT_EQ(p.value, 6);
}

}  // namespace
}  // namespace furrow::testing
