/*
 * Checks which camera is chosen as main, where a camera's matrices place world points on screen,
 * and what the mesh renderers hand over to be drawn. The camera cases build their own objects, and
 * the projection ones compare normalised coordinates with values worked out from the field of
 * view. The mesh renderer cases lean on the fixture's Field and Chase objects. The draw list they
 * read belongs to the last frame, so a change shows there after another frame has run.
 */
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render_fixture.hpp"

namespace furrow::testing {
namespace {

// The cases fill this by position and leave the tail to the defaults, so the order of the fields
// matters: {"Off", 9, true, false} is depth 9, tagged and disabled.
struct CameraSetup {
  std::string name;
  float depth = 0;
  bool tagged = false;  // "MainCamera"
  bool enabled = true;
  bool active = true;
};

class MainCameraTest : public RuntimeFixture {
 protected:
  void add(const CameraSetup& setup) {
    ObjectRef made = rt->create_object(setup.name);
    if (setup.tagged) made->set_tag("MainCamera");
    Camera& camera = rt->add_component<Camera>(*made);
    camera.set_depth(setup.depth);
    camera.set_enabled(setup.enabled);
    // Set last, so the camera is added while its object is still active and then has to drop out
    // of the choice.
    made->set_active(setup.active);
  }
};

TEST_F(MainCameraTest, TheTaggedThenTheDeepestLiveCameraIsMain) {
  struct Case {
    const char* what;
    std::vector<CameraSetup> cameras;
    std::optional<std::string> main;
  };
  const std::vector<Case> cases = {
      {"no camera", {}, std::nullopt},
      {"the only one", {{"A"}}, "A"},
      {"the highest depth", {{"A", 0}, {"B", 2}, {"C", 1}}, "B"},
      {"a tagged camera over a deeper one", {{"Deep", 5}, {"Tagged", -1, true}}, "Tagged"},
      {"the deeper of two tagged ones", {{"T1", 1, true}, {"T2", 3, true}, {"U", 9}}, "T2"},
      {"a disabled camera does not count", {{"Off", 9, true, false}, {"On", 0}}, "On"},
      {"nor one on an inactive object", {{"Away", 9, true, true, false}, {"Here", 0}}, "Here"},
      {"only switched-off cameras", {{"Off", 0, false, false}}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cameras of an earlier row would still compete for main; the last row, which expects none,
    // depends on this fresh start.
    relaunch();
    for (const auto& setup : c.cameras) add(setup);
    Camera* main = Camera::main();
    if (!c.main) {
      EXPECT_EQ(main, nullptr);
    } else {
      ASSERT_NE(main, nullptr);
      EXPECT_EQ(main->owner().name(), *c.main);
    }
  }
}

// Where a world point lands on screen: normalised device coordinates, and whether it is ahead.
struct OnScreen {
  glm::vec2 ndc;
  bool ahead;
};

OnScreen project(const Camera& camera, glm::vec3 world, float aspect = 16.0f / 9.0f) {
  glm::vec4 clip = camera.projection_matrix(aspect) * camera.view_matrix() * glm::vec4(world, 1);
  // Here w is the distance along the view: dividing by it gives -1 to 1 across the picture, and
  // its sign tells front from back. A point behind the camera still gets coordinates, so they mean
  // nothing without the flag. The point must not lie in the camera's own plane, where w is 0.
  return {glm::vec2(clip) / clip.w, clip.w > 0};
}

TEST_F(MainCameraTest, ACameraLooksAlongItsForwardWithItsVerticalFieldOfView) {
  ObjectRef eye = rt->create_object("Eye");
  eye->set_position({5, 1, 0});
  eye->set_rotation(euler_degrees({0, 90, 0}));  // facing +X
  Camera& camera = rt->add_component<Camera>(*eye);
  EXPECT_FLOAT_EQ(camera.field_of_view(), 60);

  // At 10 units ahead, half of the 60° view reaches 10 * tan 30° = 5.77 up and 16/9 of that,
  // 10.26, sideways. Facing +X, the camera's right is -Z, hence the minus sign in the third case.
  float edge = 10 * std::tan(glm::radians(30.0f));
  struct Case {
    const char* what;
    glm::vec3 world;
    glm::vec2 ndc;
    bool ahead;
  };
  const Case cases[] = {
      {"straight ahead is the centre", {15, 1, 0}, {0, 0}, true},
      {"half the field of view up is the top edge", {15, 1 + edge, 0}, {0, 1}, true},
      {"the camera's right is the screen's right", {15, 1, -edge * 16 / 9}, {1, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OnScreen seen = project(camera, c.world);
    EXPECT_EQ(seen.ahead, c.ahead);
    EXPECT_NEAR(seen.ndc.x, c.ndc.x, 1e-4);
    EXPECT_NEAR(seen.ndc.y, c.ndc.y, 1e-4);
  }
  EXPECT_FALSE(project(camera, {-5, 1, 0}).ahead);
}

// A shifted lens moves the whole picture up by the same height, whatever the depth, and leaves
// the sideways places as they were.
TEST_F(MainCameraTest, ALensShiftMovesThePictureUpWithoutTurningTheView) {
  ObjectRef eye = rt->create_object("Eye");
  Camera& camera = rt->add_component<Camera>(*eye);
  // Normalised coordinates span 2 over the picture's height, so a quarter of the height adds 0.5
  // to y: the centre goes from 0 to 0.5 and the old bottom edge from -1 to -0.5.
  camera.set_lens_shift(0.25f);
  const float edge = std::tan(glm::radians(30.0f));
  const struct {
    const char* what;
    glm::vec3 world;
    glm::vec2 ndc;
  } cases[] = {
      {"straight ahead stands a quarter of the height up", {0, 0, 10}, {0, 0.5f}},
      {"so does it farther off", {0, 0, 100}, {0, 0.5f}},
      {"the old bottom edge stands half way down", {0, -10 * edge, 10}, {0, -0.5f}},
      {"right stays right", {10 * edge * 16 / 9, 0, 10}, {1, 0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OnScreen seen = project(camera, c.world);
    EXPECT_TRUE(seen.ahead);
    EXPECT_NEAR(seen.ndc.x, c.ndc.x, 1e-4);
    EXPECT_NEAR(seen.ndc.y, c.ndc.y, 1e-4);
  }
}

// Held upright, the screen's width (its shorter side) spans the field of view, so the world seen
// across it is as wide as the one a lying screen sees up its height.
TEST_F(MainCameraTest, OnATallScreenTheFieldOfViewSpansTheWidth) {
  ObjectRef eye = rt->create_object("Eye");
  eye->set_rotation(euler_degrees({0, 90, 0}));  // facing +X
  Camera& camera = rt->add_component<Camera>(*eye);
  const float edge = 10 * std::tan(glm::radians(30.0f));
  const float tall = 9.0f / 16.0f;
  // At 9:16 the 60° lie across the width: 5.77 sideways at a distance of 10 is the right edge, and
  // the top edge is 5.77 * 16 / 9 = 10.26 up.
  const OnScreen right = project(camera, {10, 0, -edge}, tall);
  EXPECT_NEAR(right.ndc.x, 1, 1e-4) << "half the field of view right is the right edge";
  const OnScreen top = project(camera, {10, edge / tall, 0}, tall);
  EXPECT_NEAR(top.ndc.y, 1, 1e-4) << "the height sees more, in the screen's proportion";
  EXPECT_NEAR(project(camera, {10, edge, 0}, 1).ndc.y, 1, 1e-4) << "a square view is unchanged";
}

class MeshRendererTest : public RenderFixture {};

TEST_F(MeshRendererTest, SceneFieldsAreReadAndMaterialsAreShared) {
  MeshRenderer& field = on<MeshRenderer>("Field");
  EXPECT_EQ(field.mesh(), MeshKind::terrain);
  MaterialRef material = field.material();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material, rt->assets().material("render_field"));  // one instance for everyone
  ASSERT_NE(material->main_texture, nullptr);
  EXPECT_EQ(material->main_texture->name, "render_soil");

  EXPECT_FLOAT_EQ(on<Camera>("Chase").field_of_view(), 45);
  EXPECT_FLOAT_EQ(on<Camera>("Chase").near_clip(), 0.3f);
  EXPECT_FLOAT_EQ(on<Camera>("Chase").far_clip(), 1000);
}

TEST_F(MeshRendererTest, TheMaterialFieldTakesTheFirstOfTheMaterials) {
  ObjectRef box = rt->create_object("Crate");
  MeshRenderer& renderer = rt->add_component<MeshRenderer>(*box);
  EXPECT_EQ(renderer.material(), nullptr);
  MaterialRef field = rt->assets().material("render_field");
  auto other = std::make_shared<Material>();
  // Two filled slots show that set_material() replaces the first and keeps the second: {other,
  // other} becomes {field, other}.
  renderer.set_materials({other, other});
  renderer.set_material(field);
  EXPECT_EQ(renderer.material(), field);
  EXPECT_EQ(renderer.materials(), (std::vector<MaterialRef>{field, other}));
}

// Resolves every name to an empty reference, which is enough for fields that name a mesh or a
// material rather than an object.
class NoObjects : public RefReader {
 public:
  ObjectRef object(const std::string&) const override { return {}; }
};

// A field written while the renderer draws (by a field preset, say) reaches the renderers' list,
// whose revision tells a renderer that keeps what it gathered to gather afresh.
TEST_F(MeshRendererTest, AWrittenFieldTellsTheRenderersList) {
  struct Write {
    const char* field;
    Json value;
  };
  const Write writes[] = {{"mesh", "sphere"},
                          {"material", "render_field"},
                          {"materials", Json::array({"render_field"})}};
  const TypeInfo& type = registry().of(on<MeshRenderer>("Field"));
  for (const Write& write : writes) {
    ObjectRef crate = rt->create_object("Crate");
    MeshRenderer& renderer = rt->add_component<MeshRenderer>(*crate);
    // Taken after add_component(), so the rise has to come from the field's write and not from the
    // new renderer joining the list.
    const std::uint64_t before = rendering().revision();
    type.field(write.field)->read(renderer, write.value, NoObjects{});
    EXPECT_GT(rendering().revision(), before) << write.field;
    rt->destroy(crate);
  }
}

TEST_F(MeshRendererTest, OnlyEnabledRenderersOnActiveObjectsAreDrawn) {
  ObjectRef crate = rt->create_object("Crate");
  crate->set_position({1, 2, 3});
  MeshRenderer& renderer = rt->add_component<MeshRenderer>(*crate);
  // Runs a frame first, since the list would otherwise still show the state before the last
  // change, then returns the owners' names in draw order.
  auto drawn = [&] {
    frames(1);
    std::vector<std::string> names;
    for (const auto& item : screen().last_frame().draws)
      names.push_back(item.renderer->owner().name());
    return names;
  };
  EXPECT_EQ(drawn(), (std::vector<std::string>{"Field", "Crate"}));
  // This refers into the last frame's list, so it is read before drawn() runs another frame. The
  // crate was given no mesh and is drawn as a box.
  const DrawItem& item = screen().last_frame().draws.back();
  EXPECT_EQ(item.world, crate->world_matrix());
  EXPECT_EQ(item.mesh, MeshKind::box);

  renderer.set_enabled(false);
  EXPECT_EQ(drawn(), (std::vector<std::string>{"Field"}));
  renderer.set_enabled(true);
  object("Field")->set_active(false);
  EXPECT_EQ(drawn(), (std::vector<std::string>{"Crate"}));
  rt->destroy(crate);
  EXPECT_TRUE(drawn().empty());
  EXPECT_EQ(&screen().last_frame().camera.get(), &on<Camera>("Chase"));
}

}  // namespace
}  // namespace furrow::testing
