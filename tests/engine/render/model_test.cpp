#include "engine/render/model.hpp"

#include <filesystem>
#include <fstream>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/render/animation.hpp"
#include "engine/render/rendering.hpp"
#include "support/runtime_fixture.hpp"

namespace furrow::testing {
namespace {

using ::testing::HasSubstr;

namespace fs = std::filesystem;

const fs::path game_assets = FURROW_ASSET_DIR;

// A game process on the game's own assets, where a test builds one model's template.
class ModelFixture : public RuntimeFixture {
 protected:
  ModelFixture() : RuntimeFixture(FURROW_ASSET_DIR) {}

  // Builds a scene of one use of the model's template and wakes it; returns its root.
  ObjectRef place(const std::string& model) {
    fs::path scene = fs::temp_directory_path() / ("furrow_model_" + model + ".json");
    std::ofstream(scene) << nlohmann::json{
        {"objects", {{{"template", "templates/models/" + model + ".json"}, {"id", model}}}}};
    auto roots = build_scene_file(*rt, scene);
    rt->awaken(roots);
    fs::remove(scene);
    return roots.at(0);
  }

  static nlohmann::json template_of(const std::string& model) {
    std::ifstream in(game_assets / "scenes" / "templates" / "models" / (model + ".json"));
    return nlohmann::json::parse(in);
  }

  static std::size_t triangles(const ModelMesh& mesh) {
    std::size_t count = 0;
    for (const auto& part : mesh.parts) count += part->indices.size() / 3;
    return count;
  }
};

std::vector<std::string> every_model() {
  std::vector<std::string> models;
  for (const auto& entry : fs::directory_iterator(game_assets / "models"))
    if (entry.path().extension() == ".glb") models.push_back(entry.path().stem().string());
  std::sort(models.begin(), models.end());
  return models;
}

// Every model loads through its template, and every object the template names is the node of
// that name, drawn when the node has a mesh; the headless renderer lists the model's parts.
TEST_F(ModelFixture, every_model_loads_with_the_nodes_its_template_names) {
  ASSERT_GE(every_model().size(), 20u);
  for (const std::string& name : every_model()) {
    SCOPED_TRACE(name);
    relaunch();
    ObjectRef root = place(name);
    const Model& model = root->require<Model>();
    ASSERT_TRUE(model.model());
    std::size_t drawn = 0;
    for (const ModelNode& node : model.model()->nodes) {
      ObjectRef made = model.node(node.name);
      ASSERT_TRUE(made) << node.name;
      if (!node.mesh) continue;
      EXPECT_GT(triangles(*node.mesh), 0u) << node.name;
      EXPECT_EQ(made->require<MeshRenderer>().shape(), node.mesh) << node.name;
      ++drawn;
    }
    EXPECT_GT(drawn, 0u);
    std::function<void(const nlohmann::json&, const GameObject&)> check =
        [&](const nlohmann::json& spec, const GameObject& parent) {
          for (const auto& child : spec.value("children", nlohmann::json::array())) {
            std::string node = child.at("name");
            ObjectRef found = parent.child(node);
            ASSERT_TRUE(found) << "no node " << node << " under " << parent.path();
            EXPECT_EQ(found.try_get(), model.node(node).try_get()) << node;
            int same = 0;
            for (const ObjectRef& c : parent.children()) same += c->name() == node ? 1 : 0;
            EXPECT_EQ(same, 1) << "the template's " << node << " is the model's, not a second";
            check(child, *found);
          }
        };
    check(template_of(name).at("object"), *root);
    rt->frame(1.0 / 60);
    const auto& draws =
        static_cast<HeadlessRenderer&>(rt->system<Rendering>().backend()).last_frame().draws;
    std::size_t model_draws = std::count_if(draws.begin(), draws.end(), [](const DrawItem& d) {
      return d.mesh == MeshKind::model && d.shape;
    });
    EXPECT_EQ(model_draws, drawn);
  }
}

TEST_F(ModelFixture, the_tractor_paint_is_the_games_shared_material) {
  ObjectRef tractor = place("tractor");
  const auto& body = tractor->require<Model>().node("Body")->require<MeshRenderer>();
  EXPECT_EQ(body.material(), rt->assets().material("tractor_paint"))
      << "the garage recolours the body through the first material";
  EXPECT_GT(tractor->require<Model>().node("WheelRL")->position().y, 0.5f);
}

TEST_F(ModelFixture, a_clone_reuses_the_copied_nodes) {
  ObjectRef tractor = place("tractor");
  ObjectRef copy = rt->clone(tractor, {10, 0, 0}, {1, 0, 0, 0});
  rt->frame(1.0 / 60);
  ObjectRef inner = copy->child("Tractor");
  ASSERT_TRUE(inner);
  EXPECT_EQ(copy->children().size(), 1u);
  int wheels = 0;
  for (const ObjectRef& c : inner->children()) wheels += c->name() == "WheelFL" ? 1 : 0;
  EXPECT_EQ(wheels, 1);
  EXPECT_TRUE(inner->child("WheelFL")->require<MeshRenderer>().shape());
}

// The walker's clips move its nodes: walk swings the legs and loops; fall ends lying down and
// holds there.
TEST_F(ModelFixture, clips_move_the_nodes_and_fall_holds_its_end) {
  ObjectRef walker = place("passenger_a");
  auto& player = walker->require<Animation>();
  EXPECT_TRUE(player.is_playing("idle"));
  const Model& model = walker->require<Model>();
  GameObject& leg = model.node("LegL").get();
  GameObject& figure = model.node("Figure").get();
  glm::quat rest = leg.local_rotation();
  player.play("walk");
  frames(15);  // a quarter of the stride
  float swing = glm::degrees(glm::angle(leg.local_rotation() * glm::inverse(rest)));
  EXPECT_GT(swing, 10.0f);
  play_seconds(1.0);  // a whole stride later, the same pose
  EXPECT_NEAR(glm::degrees(glm::angle(leg.local_rotation() * glm::inverse(rest))), swing, 3.0f);
  player.play("fall");
  play_seconds(2.0);
  glm::vec3 up = figure.local_rotation() * glm::vec3(0, 1, 0);
  EXPECT_LT(std::abs(up.y), 0.1f) << "lying down";
  EXPECT_LT(figure.local_position().y, 0.4f);
}

// A scene naming a broken or missing model fails to load with the file, the object and the
// reason, and the game stays on its scene.
class ModelErrors : public RuntimeFixture {};

TEST_F(ModelErrors, a_broken_or_missing_model_fails_the_load_and_keeps_the_scene) {
  struct Case {
    const char* scene;
    const char* message;
  };
  const Case cases[] = {
      {"BrokenModel",
       "model_broken.json: /Crate: Model: field 'model': models/broken.glb: not a glTF binary "
       "model"},
      {"MissingModel",
       "model_missing.json: /Shed/Crate: Model: field 'model': models/nowhere.glb: no such model "
       "file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    relaunch();
    load_now("CoreA");
    ObjectRef root = object("Root");
    load_now(c.scene);
    EXPECT_EQ(rt->scene_name(), "CoreA");
    EXPECT_TRUE(root.alive());
    EXPECT_FALSE(object("Crate"));
    ASSERT_EQ(error_lines().size(), 1u);
    EXPECT_THAT(error_lines()[0], HasSubstr(c.message));
  }
}

}  // namespace
}  // namespace furrow::testing
