#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/data/assets.hpp"
#include "engine/data/registry.hpp"
#include "engine/render/meshes.hpp"

namespace furrow {

// One node's mesh: parts of triangles, each drawn with its own material.
struct ModelMesh {
  std::vector<std::shared_ptr<const MeshData>> parts;
  std::vector<MaterialRef> materials;  // one per part
};

struct ModelNode {
  std::string name;
  int parent = -1;  // index in the model's nodes, -1 for a root
  glm::vec3 translation{0};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1};
  std::shared_ptr<const ModelMesh> mesh;  // null for an empty node
};

// Keys of one transform property of one node; values are xyz (or a quaternion's xyzw).
struct ModelChannel {
  enum class Property { translation, rotation, scale };
  int node = 0;
  Property property = Property::translation;
  bool step = false;  // held between keys instead of blended
  std::vector<float> times;
  std::vector<glm::vec4> values;

  glm::vec4 sample(float time) const;
};

// A node animation: every channel over `length` seconds.
struct ModelClip {
  std::string name;
  float length = 0;
  std::vector<ModelChannel> channels;
};

// A glTF 2.0 binary model under assets/: its nodes in file order (parents before children),
// their meshes and materials, and its clips.
struct ModelAsset {
  std::string path;  // under assets/, e.g. "models/tractor.glb"
  std::vector<ModelNode> nodes;
  std::vector<ModelClip> clips;

  const ModelClip* clip(std::string_view name) const;
  const ModelNode* node(std::string_view name) const;
};
using ModelRef = std::shared_ptr<const ModelAsset>;

// Reads the model at `path` under the assets' root. A material whose name is also one of the
// game's materials (assets/materials/<name>.json) is that shared material, so the game can
// recolour it; others come from the file (base colour and base colour texture). Throws DataError
// "path: what is wrong".
ModelRef load_model(Assets& assets, std::string_view path);

// Puts a model in the scene: each of its nodes becomes a child object with the node's name and
// transform (under its parent node's object), drawn by a MeshRenderer when it has a mesh. A child
// of that name already there is used instead of a new one, so a scene can give a node its own
// components. When an Animation on the same object plays a clip the model has, the clip moves the
// nodes, in game time; clips loop unless named in "holdAtEnd". In scene files: "model" (the path
// under assets/, e.g. "models/tractor.glb"), "holdAtEnd" (clip names) and "clipAliases" (the
// model's clip that plays for each other name a behaviour plays, {"maleWalk": "walk"}).
class Model : public Behaviour {
  FURROW_COMPONENT(Model)
 public:
  static void describe(ClassInfo<Model>& c);

  void on_create() override;
  void on_frame() override;

  const ModelRef& model() const { return model_; }
  // The object made for the node of that name, or a missing handle.
  ObjectRef node(std::string_view name) const;
  // Seconds into the clip playing.
  float clip_time() const { return time_; }

 private:
  void build_nodes();
  void pose(const ModelClip& clip, float time) const;

  ModelRef model_;
  std::vector<std::string> hold_at_end_;
  std::map<std::string, std::string> clip_aliases_;
  std::vector<ObjectRef> nodes_;  // by node index
  std::string clip_;
  std::size_t plays_seen_ = 0;
  float time_ = 0;
};

template <>
struct FieldCodec<ModelRef> {
  static std::string type_name() { return "model"; }
  static void read(ModelRef& v, const nlohmann::json& j, const RefReader&);
  static nlohmann::json write(const ModelRef& v, const RefWriter&) {
    return v ? nlohmann::json(v->path) : nlohmann::json(nullptr);
  }
};

}  // namespace furrow
