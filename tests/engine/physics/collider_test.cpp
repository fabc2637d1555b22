/*
 * Checks collider shapes one at a time and then the physics queries over a whole scene.
 * ColliderTest puts a box, a sphere and a capsule under turned or stretched parents and asks each
 * for its bounds, containment and ray hits, with expected numbers worked out in world space.
 * RaycastTest lines boxes up along +Z and asks Physics which of them a ray or a point meets, by
 * layer, trigger setting, reach and state.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/colliders.hpp"
#include "engine/physics/physics.hpp"
#include "support/runtime_fixture.hpp"

namespace furrow::testing {
namespace {

void expect_near(glm::vec3 got, glm::vec3 wanted, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, wanted.x, tolerance);
  EXPECT_NEAR(got.y, wanted.y, tolerance);
  EXPECT_NEAR(got.z, wanted.z, tolerance);
}

// Shapes under turned and stretched parents:
// - "Bin": a box (centre 0 0.5 0, size 1 1 2) at local (1, 0, 0) of "Trailer" at (10, 0, 0),
//   turned 90° about Y and scaled (2, 1, 1). In the world it spans x 9…11, y 0…1, z −3…−1.
// - "Ball": a sphere (centre 0 1 0, radius 0.5) under "Post", scaled (1, 3, 1): centre (0, 3, 0),
//   radius 1.5.
// - "Pole": a capsule along its Y (height 4, radius 0.5) at (0, 0, 5) turned 90° about Z: from
//   x −1.5 to 1.5 between the caps' centres.
class ColliderTest : public RuntimeFixture {
 protected:
  ColliderTest() {
    ObjectRef trailer = rt->create_object("Trailer");
    trailer->set_position({10, 0, 0});
    trailer->set_rotation(euler_degrees({0, 90, 0}));
    trailer->set_local_scale({2, 1, 1});
    ObjectRef bin = rt->create_object("Bin", trailer);
    // The trailer doubles this offset to 2 and turns it from +X to -Z, which puts the bin at (10,
    // 0, -2). The box's own X size becomes 2 along world Z, and its Z size of 2 lies along world
    // X.
    bin->set_local_position({1, 0, 0});
    box = &rt->add_component<BoxCollider>(*bin);
    box->set_center({0, 0.5f, 0});
    box->set_size({1, 1, 2});

    ObjectRef post = rt->create_object("Post");
    post->set_local_scale({1, 3, 1});
    sphere = &rt->add_component<SphereCollider>(*rt->create_object("Ball", post));
    // The stretch lifts the centre from 1 to 3. A sphere stays a sphere: its radius of 0.5 grows
    // by the largest scale, 3, to 1.5.
    sphere->set_center({0, 1, 0});

    ObjectRef pole = rt->create_object("Pole");
    pole->set_position({0, 0, 5});
    pole->set_rotation(euler_degrees({0, 0, 90}));
    capsule = &rt->add_component<CapsuleCollider>(*pole);
    // The height includes the caps: half of 4, less the radius of 0.5, puts their centres 1.5 from
    // the middle.
    capsule->set_height(4);
  }

  Physics& physics() { return rt->system<Physics>(); }

  // The runtime owns the components; these pointers hold only while their objects exist.
  BoxCollider* box;
  SphereCollider* sphere;
  CapsuleCollider* capsule;
};

TEST_F(ColliderTest, WorldBoundsFollowEveryAncestorsTransform) {
  struct Case {
    const char* what;
    const Collider* collider;
    glm::vec3 min, max;
  };
  // The capsule reaches 1.5 + 0.5 = 2 along X, since the turn about Z lays its axis there.
  const Case cases[] = {
      {"box", box, {9, 0, -3}, {11, 1, -1}},
      {"sphere", sphere, {-1.5f, 1.5f, -1.5f}, {1.5f, 4.5f, 1.5f}},
      {"capsule", capsule, {-2, -0.5f, 4.5f}, {2, 0.5f, 5.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bounds bounds = c.collider->world_bounds();
    expect_near(bounds.min, c.min);
    expect_near(bounds.max, c.max);
  }
}

TEST_F(ColliderTest, ContainmentIsExactForTurnedAndStretchedShapes) {
  struct Case {
    const char* what;
    const Collider* collider;
    glm::vec3 point;
    bool inside;
  };
  // Several points lie inside the bounds but outside the shape. The sphere's corner point is 1.2
  // off its centre on two axes, about 1.7 away against a radius of 1.5. At the capsule's cap,
  // offsets of 0.3 and 0.3 give 0.42, within 0.5, while 0.5 and 0.3 give 0.58, outside it.
  const Case cases[] = {
      {"box centre", box, {10, 0.5f, -2}, true},
      {"box, near a corner", box, {10.9f, 0.9f, -2.9f}, true},
      {"box, past its side", box, {11.1f, 0.5f, -2}, false},
      {"box, past its end", box, {10, 0.5f, -0.9f}, false},
      {"box, above", box, {10, 1.1f, -2}, false},
      {"box, where it would be if its parent were not turned", box, {11.5f, 0.5f, 0.5f}, false},
      {"sphere, stretched radius", sphere, {1.4f, 3, 0}, true},
      {"sphere, above", sphere, {0, 4.6f, 0}, false},
      {"sphere, in its bounds' corner", sphere, {1.2f, 4.2f, 0}, false},
      {"capsule, end of its cap", capsule, {1.9f, 0, 5}, true},
      {"capsule, round of its cap", capsule, {1.8f, 0.3f, 5}, true},
      {"capsule, in its bounds' corner", capsule, {2, 0.3f, 5}, false},
      {"capsule, above its middle", capsule, {0, 0.6f, 5}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.collider->contains(c.point), c.inside);
  }
}

// A scale of 0 on one axis leaves a transform that cannot be inverted, so there is no way back
// into the box's own space; both queries have to answer no.
TEST_F(ColliderTest, AFlattenedShapeHoldsNothing) {
  object("Trailer")->set_local_scale({2, 0, 1});
  EXPECT_FALSE(box->contains({10, 0, -2}));
  EXPECT_FALSE(box->raycast({{10, 5, -2}, {0, -1, 0}}, 100));
}

TEST_F(ColliderTest, RaysEnterTurnedShapesWithTheirSurfaceNormal) {
  struct Case {
    const char* what;
    Ray ray;
    const Collider* collider;
    float distance;
    glm::vec3 normal;
  };
  // Distances run from the origin of the ray to the first surface: from z 5 to the box's end at -1
  // is 6, and from y 10 to the sphere's top at 3 + 1.5 is 5.5. Normals are in world space and of
  // unit length, whatever the parent's stretch.
  const Case cases[] = {
      {"box end, under a stretched turned parent", {{10, 0.5f, 5}, {0, 0, -1}}, box, 6, {0, 0, 1}},
      {"box side", {{0, 0.5f, -2}, {1, 0, 0}}, box, 9, {-1, 0, 0}},
      {"sphere top", {{0, 10, 0}, {0, -1, 0}}, sphere, 5.5f, {0, 1, 0}},
      {"capsule middle", {{0, 5, 5}, {0, -1, 0}}, capsule, 4.5f, {0, 1, 0}},
      {"capsule cap", {{-10, 0, 5}, {1, 0, 0}}, capsule, 8, {-1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto hit = c.collider->raycast(c.ray, 100);
    // Stops here when there is no hit, since the lines below read through it.
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4);
    expect_near(hit->point, c.ray.origin + c.ray.direction * c.distance);
    expect_near(hit->normal, c.normal);
  }
}

TEST_F(ColliderTest, RaysMissFromInsideBehindAndBeyondReach) {
  EXPECT_FALSE(box->raycast({{10, 0.5f, -2}, {0, 0, 1}}, 100));   // from inside
  EXPECT_FALSE(box->raycast({{10, 0.5f, 5}, {0, 0, 1}}, 100));    // pointing away
  // The end of the box is 6 away, just past this reach.
  EXPECT_FALSE(box->raycast({{10, 0.5f, 5}, {0, 0, -1}}, 5.9f));  // too short
  // Both this ray and the next start at the centre of their shape, and leaving a shape is no hit.
  EXPECT_FALSE(sphere->raycast({{0, 3, 0}, {0, 1, 0}}, 100));
  EXPECT_FALSE(capsule->raycast({{0, 0, 5}, {0, 1, 0}}, 100));
  EXPECT_FALSE(capsule->raycast({{0, 5, 6}, {0, -1, 0}}, 100));  // passes beside it
}

// Boxes along +Z from the origin: "Shy" on "Ignore Raycast" at 2.5 m, the trigger "Ghost" at
// 4.5 m, "Wall" at 9.5 m, "Radar" on layer 8 at 14.5 m.
class RaycastTest : public RuntimeFixture {
 protected:
  // The z passed to add is the box's centre. The default box is 1 m deep, so its near face is half
  // a metre closer: 10 gives 9.5.
  RaycastTest() {
    add("Shy", 3, 2);
    add("Ghost", 5, 0, true);
    add("Wall", 10, 0);
    add("Radar", 15, 8);
  }

  BoxCollider& add(const std::string& name, float z, int layer, bool trigger = false) {
    ObjectRef made = rt->create_object(name);
    made->set_position({0, 0, z});
    made->set_layer(layer);
    BoxCollider& collider = rt->add_component<BoxCollider>(*made);
    collider.set_trigger(trigger);
    return collider;
  }

  // The name of what the ray along +Z from the origin hits first, or "".
  std::string first_hit(std::uint32_t mask, Triggers triggers = Triggers::hit, float reach = 100) {
    // The direction has length 2 on purpose: reach counts metres and not multiples of the
    // direction. Otherwise the reach of 9 used below would extend to 18 m and hit the wall at 9.5.
    auto hit = rt->system<Physics>().raycast({0, 0, 0}, {0, 0, 2}, reach, mask, triggers);
    return hit ? hit->object->name() : "";
  }
};

TEST_F(RaycastTest, LayerMasksAndTriggersChooseWhatARaySees) {
  struct Case {
    const char* what;
    std::uint32_t mask;
    Triggers triggers;
    float reach;
    std::string hit;
  };
  // Bit n of the mask stands for layer n, so 1u << 8 sees only the radar. With layers 0 and 8 and
  // no triggers, both the wall and the radar qualify and the nearer one wins.
  const std::vector<Case> cases = {
      {"by default, not the Ignore Raycast layer", default_raycast_layers, Triggers::hit, 100,
       "Ghost"},
      {"triggers left out", default_raycast_layers, Triggers::ignore, 100, "Wall"},
      {"every layer", all_layers, Triggers::hit, 100, "Shy"},
      {"only layer 8", 1u << 8, Triggers::hit, 100, "Radar"},
      {"layers 0 and 8 without triggers", 1u | (1u << 8), Triggers::ignore, 100, "Wall"},
      {"no layer", 0, Triggers::hit, 100, ""},
      {"out of reach", default_raycast_layers, Triggers::ignore, 9, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(first_hit(c.mask, c.triggers, c.reach), c.hit);
  }
}

TEST_F(RaycastTest, AHitTellsTheObjectPointNormalAndDistance) {
  // The ray runs 0.2 above the axis, so the hit point shows that it lies on the ray and is not the
  // middle of the face.
  auto hit = rt->system<Physics>().raycast({0, 0.2f, 0}, {0, 0, 1}, 100, default_raycast_layers,
                                           Triggers::ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Wall");
  // Compares addresses: the hit refers to the component itself.
  EXPECT_EQ(&hit->collider.get(), &object("Wall")->require<BoxCollider>());
  EXPECT_FLOAT_EQ(hit->distance, 9.5f);
  expect_near(hit->point, {0, 0.2f, 9.5f});
  expect_near(hit->normal, {0, 0, -1});
  // A zero direction points nowhere and cannot be normalised; the answer is no hit.
  EXPECT_FALSE(rt->system<Physics>().raycast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(RaycastTest, CollidersThatAreOffOrGoneAreNotHit) {
  // Each step takes away the nearest box still in play, and the next query sees it without a frame
  // in between. Ghost stays disabled to the end, so the wall is first again once it is
  // reactivated.
  object("Ghost")->require<BoxCollider>().set_enabled(false);
  EXPECT_EQ(first_hit(default_raycast_layers), "Wall");
  object("Wall")->set_active(false);
  EXPECT_EQ(first_hit(default_raycast_layers), "Radar");
  rt->destroy(object("Radar"));
  EXPECT_EQ(first_hit(default_raycast_layers), "");
  object("Wall")->set_active(true);
  EXPECT_EQ(first_hit(default_raycast_layers), "Wall");
}

TEST_F(RaycastTest, OverlapPointFindsTheShapesHoldingAPoint) {
  // Shares its centre with the wall but reaches only 0.25 from it, so a point 0.4 up is in the
  // wall alone.
  add("Inner", 10, 0).set_size({0.5f, 0.5f, 0.5f});
  auto names = [&](glm::vec3 point, std::uint32_t mask, Triggers triggers) {
    std::vector<std::string> found;
    for (const auto& c : rt->system<Physics>().overlap_point(point, mask, triggers)) {
      found.push_back(c->owner().name());
    }
    return found;
  };
  // The lists are compared in order: the wall was added before the inner box and comes first.
  EXPECT_EQ(names({0, 0, 10}, all_layers, Triggers::hit),
            (std::vector<std::string>{"Wall", "Inner"}));
  EXPECT_EQ(names({0, 0.4f, 10}, all_layers, Triggers::hit), (std::vector<std::string>{"Wall"}));
  EXPECT_EQ(names({0, 0, 5}, all_layers, Triggers::ignore), (std::vector<std::string>{}));
  // The point is inside Shy, whose layer the default mask leaves out.
  EXPECT_EQ(names({0, 0, 3}, default_raycast_layers, Triggers::hit), (std::vector<std::string>{}));
}

}  // namespace
}  // namespace furrow::testing
