#include "engine/render/model.hpp"

#include <filesystem>
#include <fstream>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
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

  // Builds a scene of one use of the model's template, with `keys` laid over it, and wakes it;
  // returns its root.
  ObjectRef place(const std::string& model, nlohmann::json keys = nlohmann::json::object()) {
    // Named by the test too, since the suite's tests run side by side in separate processes.
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::path scene = fs::temp_directory_path() / ("furrow_model_" + test + "_" + model + ".json");
    keys["template"] = "templates/models/" + model + ".json";
    keys["id"] = model;
    std::ofstream(scene) << nlohmann::json{{"objects", {keys}}};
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
TEST_F(ModelFixture, EveryModelLoadsWithTheNodesItsTemplateNames) {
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

TEST_F(ModelFixture, TheTractorPaintIsTheGamesSharedMaterial) {
  ObjectRef tractor = place("tractor");
  const auto& body = tractor->require<Model>().node("Body")->require<MeshRenderer>();
  EXPECT_EQ(body.material(), rt->assets().material("tractor_paint"))
      << "the garage recolours the body through the first material";
  EXPECT_GT(tractor->require<Model>().node("WheelRL")->position().y, 0.5f);
}

TEST_F(ModelFixture, ACloneReusesTheCopiedNodes) {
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

// The walker's clips move its nodes: walk swings the legs and loops; idle stands straight again;
// fall ends lying down and holds there.
TEST_F(ModelFixture, ClipsMoveTheNodesAndFallHoldsItsEnd) {
  ObjectRef walker = place("passenger_a");
  auto& player = walker->require<Animation>();
  EXPECT_TRUE(player.is_playing("idle"));
  const Model& model = walker->require<Model>();
  GameObject& leg = model.node("LegL").get();
  GameObject& figure = model.node("Figure").get();
  glm::quat rest = leg.local_rotation();
  player.play("walk");
  frames(2);  // the stride starts with the legs apart; the figure stood straight
  float swing = glm::degrees(glm::angle(leg.local_rotation() * glm::inverse(rest)));
  EXPECT_GT(swing, 10.0f);
  play_seconds(1.0);  // a whole stride later, the same pose
  EXPECT_NEAR(glm::degrees(glm::angle(leg.local_rotation() * glm::inverse(rest))), swing, 3.0f);
  player.play("idle");
  frames(2);
  EXPECT_LT(glm::degrees(glm::angle(leg.local_rotation() * glm::inverse(rest))), 1.0f)
      << "a waiting figure stands with its legs together";
  player.play("fall");
  play_seconds(2.0);
  glm::vec3 up = figure.local_rotation() * glm::vec3(0, 1, 0);
  EXPECT_LT(std::abs(up.y), 0.1f) << "lying down";
  EXPECT_LT(figure.local_position().y, 0.4f);
}

// The behaviours' own clip names play the model's clips they stand for; an alias of a clip the
// model lacks is reported when the model is built.
TEST_F(ModelFixture, AClipAliasPlaysTheModelsClip) {
  auto aliases = [](const char* walk) {
    return nlohmann::json{
        {"components",
         {{{"type", "Model"}, {"clipAliases", {{"maleWalk", walk}, {"Daying_on_belt", "fall"}}}}}}};
  };
  ObjectRef walker = place("passenger_a", aliases("walk"));
  auto& player = walker->require<Animation>();
  GameObject& leg = walker->require<Model>().node("LegL").get();
  GameObject& figure = walker->require<Model>().node("Figure").get();
  glm::quat rest = leg.local_rotation();
  player.play("maleWalk");
  frames(2);
  EXPECT_GT(glm::degrees(glm::angle(leg.local_rotation() * glm::inverse(rest))), 10.0f);
  player.play("Daying_on_belt");
  play_seconds(2.0);
  EXPECT_LT(std::abs((figure.local_rotation() * glm::vec3(0, 1, 0)).y), 0.1f) << "held lying";
  EXPECT_TRUE(error_lines().empty());

  place("passenger_b", aliases("stroll"));
  ASSERT_EQ(error_lines().size(), 1u);
  EXPECT_THAT(error_lines()[0], HasSubstr("models/passenger_b.glb has no clip 'stroll'"));
}

// A model file made here: a 1 m square "Sign" 2 m up, with a 2 × 2 picture and a colour.
std::string textured_model() {
  const unsigned char pixels[] = {255, 0, 0,   255, 0,   255, 0,   255,
                                  0,   0, 255, 255, 255, 255, 255, 255};
  std::string png;
  stbi_write_png_to_func(
      [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data),
                                              static_cast<std::size_t>(size));
      },
      &png, 2, 2, 4, pixels, 8);
  std::string bin;
  auto put = [&bin](const void* data, std::size_t size) {
    bin.append(static_cast<const char*>(data), size);
    while (bin.size() % 4) bin.push_back('\0');
  };
  const float positions[] = {0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1};
  const float uvs[] = {0, 0, 1, 0, 1, 1, 0, 1};
  const std::uint16_t indices[] = {0, 2, 1, 0, 3, 2};
  put(positions, sizeof positions);
  put(uvs, sizeof uvs);
  put(indices, sizeof indices);
  std::size_t image_at = bin.size();
  put(png.data(), png.size());
  nlohmann::json gltf = {
      {"asset", {{"version", "2.0"}}},
      {"scene", 0},
      {"scenes", {{{"nodes", {0}}}}},
      {"nodes", {{{"name", "Sign"}, {"mesh", 0}, {"translation", {0, 2, 0}}}}},
      {"meshes",
       {{{"primitives",
          {{{"attributes", {{"POSITION", 0}, {"TEXCOORD_0", 1}}},
            {"indices", 2},
            {"material", 0}}}}}}},
      {"materials",
       {{{"name", "sign"},
         {"pbrMetallicRoughness",
          {{"baseColorFactor", {1, 0.5, 1, 1}}, {"baseColorTexture", {{"index", 0}}}}}}}},
      {"textures", {{{"source", 0}}}},
      {"images", {{{"bufferView", 3}, {"mimeType", "image/png"}}}},
      {"accessors",
       {{{"bufferView", 0},
         {"componentType", 5126},
         {"count", 4},
         {"type", "VEC3"},
         {"min", {0, 0, 0}},
         {"max", {1, 0, 1}}},
        {{"bufferView", 1}, {"componentType", 5126}, {"count", 4}, {"type", "VEC2"}},
        {{"bufferView", 2}, {"componentType", 5123}, {"count", 6}, {"type", "SCALAR"}}}},
      {"bufferViews",
       {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 48}},
        {{"buffer", 0}, {"byteOffset", 48}, {"byteLength", 32}},
        {{"buffer", 0}, {"byteOffset", 80}, {"byteLength", 12}},
        {{"buffer", 0}, {"byteOffset", image_at}, {"byteLength", png.size()}}}},
      {"buffers", {{{"byteLength", bin.size()}}}}};
  std::string json = gltf.dump();
  while (json.size() % 4) json.push_back(' ');
  std::string glb;
  auto word = [&glb](std::uint32_t v) { glb.append(reinterpret_cast<const char*>(&v), 4); };
  word(0x46546C67);
  word(2);
  word(static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
  word(static_cast<std::uint32_t>(json.size()));
  word(0x4E4F534A);
  glb += json;
  word(static_cast<std::uint32_t>(bin.size()));
  word(0x004E4942);
  glb += bin;
  return glb;
}

// A model's node keeps its place, and its material the file's colour (taken from linear to
// the screen's values) and picture; the picture's v runs down as the 3D shaders expect.
class TexturedModel : public RuntimeFixture {
 protected:
  TexturedModel() : RuntimeFixture(make_root()) {}
  ~TexturedModel() override { fs::remove_all(asset_root); }
  static std::string make_root() {
    fs::path root = fs::temp_directory_path() / "furrow_textured_model";
    fs::create_directories(root / "models");
    std::ofstream(root / "models" / "sign.glb", std::ios::binary) << textured_model();
    std::ofstream(root / "scene.json")
        << R"({"objects": [{"name": "Board", "components": [{"type": "Model", "model": "models/sign.glb"}]}]})";
    return root.string();
  }
};

TEST_F(TexturedModel, ItsNodeMaterialAndPictureComeFromTheFile) {
  auto roots = build_scene_file(*rt, fs::path(asset_root) / "scene.json");
  rt->awaken(roots);
  ObjectRef sign = roots.at(0)->require<Model>().node("Sign");
  ASSERT_TRUE(sign);
  EXPECT_EQ(sign->local_position(), glm::vec3(0, 2, 0));
  const auto& renderer = sign->require<MeshRenderer>();
  const Material& material = *renderer.material();
  EXPECT_NEAR(material.color.y, 0.735f, 0.01f);
  ASSERT_TRUE(material.main_texture);
  EXPECT_EQ(material.main_texture->width, 2);
  ASSERT_EQ(material.main_texture->pixels.size(), 16u);
  EXPECT_EQ(material.main_texture->pixels[1], 0);        // the first pixel is red
  EXPECT_EQ(material.main_texture->pixels[4 + 1], 255);  // the second green
  const MeshData& part = *renderer.shape()->parts.at(0);
  EXPECT_EQ(part.vertices[0].uv, glm::vec2(0, 1));
  EXPECT_EQ(part.indices.size(), 6u);
}

// A scene naming a broken or missing model fails to load with the file, the object and the
// reason, and the game stays on its scene.
class ModelErrors : public RuntimeFixture {};

TEST_F(ModelErrors, ABrokenOrMissingModelFailsTheLoadAndKeepsTheScene) {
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
