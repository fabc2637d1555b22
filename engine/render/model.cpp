/*
 * Loads glTF binary models into ModelAsset and plays them on scene objects. load_model turns
 * materials, then meshes, then nodes and then clips into the engine's own types, each step using
 * the results of those before it, and reports bad data as a DataError with the model's path.
 * Model::on_create builds one object per node and makes the clip names known to the Animation
 * beside it; on_frame then follows that player and poses the objects. Node indices tie it
 * together: channels, ModelAsset::nodes and Model::nodes_ all use the same numbering. The tinygltf
 * implementation is compiled here, so no other source file may define TINYGLTF_IMPLEMENTATION.
 */
#include "engine/render/model.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include <stb/stb_image.h>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_INCLUDE_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/animation.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/rendering.hpp"

namespace furrow {

namespace {

// Reads an accessor's elements as floats, `width` per element, normalised integers to 0…1.
std::vector<float> read_floats(const tinygltf::Model& gltf, int index, int width) {
  // Checked by hand so that the message names the accessor; the lookups through at() below throw
  // std::out_of_range, which load_model reports in general words.
  if (index < 0 || index >= static_cast<int>(gltf.accessors.size()))
    throw DataError("accessor " + std::to_string(index) + " does not exist");
  const tinygltf::Accessor& accessor = gltf.accessors[index];
  const tinygltf::BufferView& view = gltf.bufferViews.at(accessor.bufferView);
  const tinygltf::Buffer& buffer = gltf.buffers.at(view.buffer);
  int components = tinygltf::GetNumComponentsInType(accessor.type);
  int size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
  // An accessor may have more components than asked for, and then only the first `width` of each
  // element are read.
  if (components < width || size <= 0)
    throw DataError("accessor " + std::to_string(index) + " has the wrong shape");
  // A stride of 0 means the elements are packed with no gaps.
  std::size_t stride =
      view.byteStride ? view.byteStride : static_cast<std::size_t>(components * size);
  std::size_t start = view.byteOffset + accessor.byteOffset;
  // The last element needs only its own bytes, not a whole stride: three float positions at a
  // stride of 16 need 2 × 16 + 12 = 44 bytes. An empty accessor is let through first, because
  // count - 1 would wrap round.
  if (accessor.count &&
      start + stride * (accessor.count - 1) + components * size > buffer.data.size())
    throw DataError("accessor " + std::to_string(index) + " runs past its buffer");
  std::vector<float> out;
  out.reserve(accessor.count * width);
  for (std::size_t i = 0; i < accessor.count; ++i) {
    const unsigned char* at = buffer.data.data() + start + stride * i;
    for (int c = 0; c < width; ++c) {
      const unsigned char* p = at + c * size;
      float value = 0;
      switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
          // Copied by bytes because the address need not be aligned for a float.
          std::memcpy(&value, p, 4);
          break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
          value = *p / 255.0f;
          break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          std::uint16_t v;
          std::memcpy(&v, p, 2);
          value = v / 65535.0f;
          break;
        }
        default:
          throw DataError("accessor " + std::to_string(index) + " is not float or unsigned");
      }
      out.push_back(value);
    }
  }
  return out;
}

// Widens 1, 2 or 4 byte indices to 32 bits, taking them as tightly packed. Whether they fit the
// vertices is checked by read_part, which knows the count.
std::vector<std::uint32_t> read_indices(const tinygltf::Model& gltf, int index) {
  const tinygltf::Accessor& accessor = gltf.accessors.at(index);
  const tinygltf::BufferView& view = gltf.bufferViews.at(accessor.bufferView);
  const tinygltf::Buffer& buffer = gltf.buffers.at(view.buffer);
  int size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
  std::size_t start = view.byteOffset + accessor.byteOffset;
  if (start + accessor.count * size > buffer.data.size())
    throw DataError("indices run past their buffer");
  std::vector<std::uint32_t> out(accessor.count);
  for (std::size_t i = 0; i < accessor.count; ++i) {
    const unsigned char* p = buffer.data.data() + start + i * size;
    std::uint32_t v = 0;
    if (size == 1) v = *p;
    // The low byte comes first: bytes 4 and 1 give 4 + 256 = 260.
    if (size == 2) v = static_cast<std::uint32_t>(p[0] | p[1] << 8);
    if (size == 4) std::memcpy(&v, p, 4);
    out[i] = v;
  }
  return out;
}

// glTF keeps colours linear; the game's materials and shaders take them as the picture shows them.
float to_display(float linear) {
  // The sRGB curve: a straight piece near black, a power above it. Linear 0.5 becomes about 0.735,
  // while 0 and 1 stay as they are.
  return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1 / 2.4f) - 0.055f;
}

// Alpha is coverage, not light, so it passes unchanged.
glm::vec4 to_display(glm::vec4 c) {
  return {to_display(c.x), to_display(c.y), to_display(c.z), c.w};
}

// The triangles of one primitive; uv's v is flipped because the 3D shaders flip it back.
std::shared_ptr<MeshData> read_part(const tinygltf::Model& gltf, const tinygltf::Primitive& part) {
  // The indices are handed on as plain triples, so strips, fans, lines and points are refused.
  if (part.mode != TINYGLTF_MODE_TRIANGLES) throw DataError("a mesh part is not triangles");
  auto attribute = [&](const char* name) {
    auto it = part.attributes.find(name);
    return it == part.attributes.end() ? -1 : it->second;
  };
  if (attribute("POSITION") < 0) throw DataError("a mesh part has no positions");
  std::vector<float> positions = read_floats(gltf, attribute("POSITION"), 3);
  // The positions set the vertex count. The loops below also stop at the end of their own data, so
  // a shorter attribute leaves the remaining vertices with their defaults.
  std::size_t count = positions.size() / 3;
  auto mesh = std::make_shared<MeshData>();
  mesh->vertices.resize(count);
  for (std::size_t i = 0; i < count; ++i)
    mesh->vertices[i].position = {positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]};
  if (attribute("NORMAL") >= 0) {
    std::vector<float> normals = read_floats(gltf, attribute("NORMAL"), 3);
    for (std::size_t i = 0; i < count && i * 3 + 2 < normals.size(); ++i)
      mesh->vertices[i].normal = {normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]};
  }
  if (attribute("TEXCOORD_0") >= 0) {
    std::vector<float> uvs = read_floats(gltf, attribute("TEXCOORD_0"), 2);
    for (std::size_t i = 0; i < count && i * 2 + 1 < uvs.size(); ++i)
      mesh->vertices[i].uv = {uvs[i * 2], 1 - uvs[i * 2 + 1]};
  }
  if (int colours = attribute("COLOR_0"); colours >= 0) {
    // Colours may come with or without alpha; those without are opaque.
    int width = gltf.accessors.at(colours).type == TINYGLTF_TYPE_VEC4 ? 4 : 3;
    std::vector<float> c = read_floats(gltf, colours, width);
    for (std::size_t i = 0; i < count && (i + 1) * width <= c.size(); ++i) {
      const float* v = &c[i * width];
      mesh->vertices[i].color = to_display({v[0], v[1], v[2], width == 4 ? v[3] : 1.0f});
    }
  }
  if (part.indices >= 0) {
    mesh->indices = read_indices(gltf, part.indices);
  } else {
    // Without indices, each three vertices in a row are a triangle, so the list is simply 0, 1, 2
    // and on.
    mesh->indices.resize(count);
    for (std::size_t i = 0; i < count; ++i) mesh->indices[i] = static_cast<std::uint32_t>(i);
  }
  // Checked once here so that later users of the mesh can index its vertices without a test of
  // their own.
  if (std::any_of(mesh->indices.begin(), mesh->indices.end(),
                  [&](std::uint32_t i) { return i >= count; }))
    throw DataError("a mesh part indexes past its vertices");
  return mesh;
}

// Names come from the image, not the texture: image 0 of tractor.glb is named "tractor/0". A
// texture index or source that does not exist throws std::out_of_range, which load_model turns
// into a DataError.
TextureRef read_texture(const tinygltf::Model& gltf, int index, const std::filesystem::path& file) {
  const tinygltf::Texture& texture = gltf.textures.at(index);
  const tinygltf::Image& image = gltf.images.at(texture.source);
  if (image.component != 4 || image.bits != 8) throw DataError("a texture is not 8-bit RGBA");
  auto made = std::make_shared<Texture>();
  made->name = file.stem().string() + "/" + std::to_string(texture.source);
  made->file = file.string() + "#" + std::to_string(texture.source);
  made->width = image.width;
  made->height = image.height;
  made->pixels = image.image;
  return made;
}

MaterialRef read_material(const tinygltf::Model& gltf, int index, Assets& assets,
                          const std::filesystem::path& file) {
  if (index < 0) return nullptr;
  const tinygltf::Material& source = gltf.materials.at(index);
  // A shared material is returned before the model's colour and texture are looked at, so the
  // values in the file have no effect on it.
  if (!source.name.empty() &&
      std::filesystem::exists(assets.root() / "materials" / (source.name + ".json"))) {
    return assets.material(source.name);
  }
  auto material = std::make_shared<Material>();
  // The file name in front keeps materials of the same name in different model files apart.
  material->name = file.filename().string() + "#" + source.name;
  const auto& factor = source.pbrMetallicRoughness.baseColorFactor;
  if (factor.size() == 4)
    material->color = to_display(glm::vec4(factor[0], factor[1], factor[2], factor[3]));
  int texture = source.pbrMetallicRoughness.baseColorTexture.index;
  if (texture >= 0) material->main_texture = read_texture(gltf, texture, file);
  assets.add_material(material);
  return material;
}

// Reads the keys of one channel and leaves `node` as the file's index; load_model changes it to
// the index in ModelAsset::nodes. Paths other than the three transforms, such as morph weights,
// are refused.
ModelChannel read_channel(const tinygltf::Model& gltf, const tinygltf::Animation& animation,
                          const tinygltf::AnimationChannel& source) {
  ModelChannel channel;
  channel.node = source.target_node;
  if (source.target_path == "translation") {
    channel.property = ModelChannel::Property::translation;
  } else if (source.target_path == "rotation") {
    channel.property = ModelChannel::Property::rotation;
  } else if (source.target_path == "scale") {
    channel.property = ModelChannel::Property::scale;
  } else {
    throw DataError("clip '" + animation.name + "' animates '" + source.target_path + "'");
  }
  const tinygltf::AnimationSampler& sampler = animation.samplers.at(source.sampler);
  // A cubic spline stores two tangents beside each value, which the one value per key kept here
  // has no room for.
  if (sampler.interpolation == "CUBICSPLINE")
    throw DataError("clip '" + animation.name + "' uses cubic splines");
  channel.step = sampler.interpolation == "STEP";
  channel.times = read_floats(gltf, sampler.input, 1);
  int width = channel.property == ModelChannel::Property::rotation ? 4 : 3;
  std::vector<float> values = read_floats(gltf, sampler.output, width);
  // ModelChannel::sample indexes values by the position of a time, so the two lists must be
  // equally long. Two rotation keys need 8 floats, two translation keys 6.
  if (values.size() != channel.times.size() * width)
    throw DataError("clip '" + animation.name + "' has keys without values");
  for (std::size_t i = 0; i < channel.times.size(); ++i) {
    const float* v = &values[i * width];
    channel.values.emplace_back(v[0], v[1], v[2], width == 4 ? v[3] : 0.0f);
  }
  return channel;
}

}  // namespace

// Finds the keys on either side of `time` and blends them. The times must ascend for the binary
// search, and there must be one value per time. Before the first key and after the last, the end
// value holds.
glm::vec4 ModelChannel::sample(float time) const {
  if (times.empty()) return glm::vec4(0);
  // This is the first key later than `time`, so a time exactly on a key starts from that key. With
  // keys at 0, 0.5 and 1.5, time 0.75 gives i = 2 and t = 0.25.
  auto after = std::upper_bound(times.begin(), times.end(), time);
  if (after == times.begin()) return values.front();
  if (after == times.end()) return values.back();
  auto i = static_cast<std::size_t>(after - times.begin());
  if (step) return values[i - 1];
  // The lower bound keeps keys that nearly coincide from dividing by almost nothing.
  float t = (time - times[i - 1]) / std::max(times[i] - times[i - 1], 1e-6f);
  if (property != Property::rotation) return glm::mix(values[i - 1], values[i], t);
  // glm's constructor takes w first, while the values are stored as xyzw. Rotations use slerp so
  // that the result stays a unit quaternion, which a plain mix would not.
  glm::quat a(values[i - 1].w, values[i - 1].x, values[i - 1].y, values[i - 1].z);
  glm::quat b(values[i].w, values[i].x, values[i].y, values[i].z);
  glm::quat q = glm::slerp(a, b, t);
  return {q.x, q.y, q.z, q.w};
}

// A linear search that gives the first match. The pointer leads into `clips`, so it is good only
// while the asset lives and its list is unchanged.
const ModelClip* ModelAsset::clip(std::string_view name) const {
  for (const auto& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

const ModelNode* ModelAsset::node(std::string_view name) const {
  for (const auto& n : nodes)
    if (n.name == name) return &n;
  return nullptr;
}

// The errors thrown before the try block name the path themselves; those inside get it from the
// handlers at the end. The asset is returned only when complete, so a failure leaves no half-read
// model with the caller.
ModelRef load_model(Assets& assets, std::string_view path) {
  std::filesystem::path file = assets.root() / path;
  std::string where(path);
  if (!std::filesystem::exists(file)) throw DataError(where + ": no such model file");
  tinygltf::TinyGLTF reader;
  tinygltf::Model gltf;
  std::string error;
  std::string warning;
  if (!reader.LoadBinaryFromFile(&gltf, &error, &warning, file.string())) {
    throw DataError(where + ": not a glTF binary model (" + (error.empty() ? warning : error) +
                    ")");
  }
  try {
    auto model = std::make_shared<ModelAsset>();
    model->path = where;
    std::vector<MaterialRef> materials;
    // Every material is read, used or not, so that this list has the file's numbering and a part's
    // material index can look it up directly.
    for (std::size_t m = 0; m < gltf.materials.size(); ++m)
      materials.push_back(read_material(gltf, static_cast<int>(m), assets, file));
    // Nodes that name the same mesh share it through this list instead of each having a copy.
    std::vector<std::shared_ptr<const ModelMesh>> meshes;
    for (const auto& source : gltf.meshes) {
      auto mesh = std::make_shared<ModelMesh>();
      for (const auto& part : source.primitives) {
        mesh->parts.push_back(read_part(gltf, part));
        mesh->materials.push_back(
            part.material >= 0 ? materials.at(static_cast<std::size_t>(part.material)) : nullptr);
      }
      meshes.push_back(std::move(mesh));
    }
    // Nodes in the order of a walk from the scene's roots, so parents come first.
    std::vector<int> new_index(gltf.nodes.size(), -1);
    auto add = [&](auto&& self, int source, int parent) -> void {
      // An index already given means the walk has been here before. This catches a node with two
      // parents and also a cycle, which would otherwise recurse without end.
      if (source < 0 || source >= static_cast<int>(gltf.nodes.size()) || new_index[source] >= 0)
        throw DataError("node " + std::to_string(source) + " is missing or has two parents");
      const tinygltf::Node& n = gltf.nodes[source];
      ModelNode node;
      node.name = n.name.empty() ? "node" + std::to_string(source) : n.name;
      node.parent = parent;
      if (n.translation.size() == 3)
        node.translation = {n.translation[0], n.translation[1], n.translation[2]};
      if (n.rotation.size() == 4)
        node.rotation =
            glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                      static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
      if (n.scale.size() == 3) node.scale = {n.scale[0], n.scale[1], n.scale[2]};
      // ModelNode holds only separate translation, rotation and scale, which are also what the
      // clips animate, so a matrix is refused.
      if (!n.matrix.empty()) throw DataError("node '" + node.name + "' has a matrix, not TRS");
      if (n.mesh >= 0) node.mesh = meshes.at(static_cast<std::size_t>(n.mesh));
      int index = static_cast<int>(model->nodes.size());
      // Must be set before the children are walked, or a cycle would go unnoticed. If root 2 has
      // child 0 and that has child 1, new_index ends as 1, 2, 0.
      new_index[source] = index;
      model->nodes.push_back(std::move(node));
      for (int child : n.children) self(self, child, index);
    };
    // Without a default scene the first one is taken. Nodes that its roots do not reach keep -1 in
    // new_index and are left out.
    int scene = gltf.defaultScene >= 0 ? gltf.defaultScene : 0;
    if (gltf.scenes.empty()) throw DataError("it has no scene");
    for (int root : gltf.scenes.at(scene).nodes) add(add, root, -1);
    for (const auto& animation : gltf.animations) {
      ModelClip clip;
      clip.name = animation.name;
      for (const auto& source : animation.channels) {
        ModelChannel channel = read_channel(gltf, animation, source);
        // The range is tested before new_index is read, since a channel may have no target node.
        if (channel.node < 0 || channel.node >= static_cast<int>(new_index.size()) ||
            new_index[channel.node] < 0)
          continue;  // a node outside the scene
        channel.node = new_index[channel.node];
        // The clip lasts as long as its latest key: channels ending at 1 and 1.5 seconds give 1.5.
        // Channels skipped above do not count.
        if (!channel.times.empty()) clip.length = std::max(clip.length, channel.times.back());
        clip.channels.push_back(std::move(channel));
      }
      model->clips.push_back(std::move(clip));
    }
    return model;
  } catch (const DataError& e) {
    throw DataError(where + ": " + e.what());
  } catch (const std::out_of_range&) {
    throw DataError(where + ": it refers to a part it does not have");
  }
}

// Null clears the reference. A path is resolved through the Rendering system of the current
// runtime, so a Runtime must be current when the field is read.
void FieldCodec<ModelRef>::read(ModelRef& v, const nlohmann::json& j, const RefReader&) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  if (!j.is_string()) throw_type_error("a model path", j);
  v = Runtime::current().system<Rendering>().model(j.get<std::string>());
}

void Model::describe(ClassInfo<Model>& c) {
  c.field("model", &Model::model_)
      .field("holdAtEnd", &Model::hold_at_end_)
      .field("clipAliases", &Model::clip_aliases_);
}

// Builds the nodes, checks the aliases and then registers the names. An Animation has to be on the
// object by now to be given them.
void Model::on_create() {
  if (!model_) return;
  build_nodes();
  for (const auto& [alias, clip] : clip_aliases_) {
    // A wrong alias is refused here because on_frame passes over an unknown clip without a word.
    if (!model_->clip(clip))
      throw std::invalid_argument("clipAliases: " + model_->path + " has no clip '" + clip + "'");
  }
  auto* player = owner().get<Animation>();
  if (!player) return;
  auto add = [player](const std::string& name) {
    const auto& known = player->clips();
    // Names the player already has are skipped, so a clip listed in the scene is not added twice.
    if (std::find(known.begin(), known.end(), name) == known.end()) player->add_clip(name);
  };
  // Aliases are registered beside the real names because behaviours play them by either one.
  for (const auto& clip : model_->clips) add(clip.name);
  for (const auto& [alias, clip] : clip_aliases_) add(alias);
}

// Makes or finds one object per node, in the model's order. Parents come before children there, so
// a parent's handle is already in nodes_ when a child looks it up.
void Model::build_nodes() {
  nodes_.clear();
  for (const ModelNode& node : model_->nodes) {
    ObjectRef parent =
        node.parent < 0 ? owner().ref() : nodes_.at(static_cast<std::size_t>(node.parent));
    ObjectRef made = parent->child(node.name);
    if (!made) made = runtime().create_object(node.name, parent);
    // A child that was already there also gets the node's transform, so a transform the scene gave
    // it is replaced.
    made->set_local_position(node.translation);
    made->set_local_rotation(node.rotation);
    made->set_local_scale(node.scale);
    // Added before the mesh test, since empty nodes need their place too: pose finds objects by
    // node index.
    nodes_.push_back(made);
    if (!node.mesh) continue;
    auto* renderer = made->get<MeshRenderer>();
    if (!renderer) renderer = &runtime().add_component<MeshRenderer>(*made);
    // A material the scene set on the renderer (a paint) stays in the first place.
    MaterialRef chosen = renderer->mesh() == MeshKind::model ? renderer->material() : nullptr;
    // `chosen` has to be read before the model's shape and materials are set, and put back after
    // them.
    renderer->set_shape(node.mesh);
    renderer->set_materials(node.mesh->materials);
    if (chosen) renderer->set_material(chosen);
  }
}

ObjectRef Model::node(std::string_view name) const {
  // nodes_ and the model's nodes run in parallel, so the index of the name is the index of the
  // handle. The first match wins.
  for (std::size_t i = 0; i < nodes_.size() && model_; ++i)
    if (model_->nodes[i].name == name) return nodes_[i];
  return {};
}

// Follows the Animation on the same object and keeps its own clock. While nothing plays, the clock
// stands still and the nodes keep their last pose.
void Model::on_frame() {
  if (!model_ || model_->clips.empty()) return;
  const auto* player = owner().get<Animation>();
  if (!player || !player->is_playing()) return;
  auto alias = clip_aliases_.find(player->playing());
  const ModelClip* clip =
      model_->clip(alias == clip_aliases_.end() ? player->playing() : alias->second);
  // The player may be playing a clip the model does not have; the nodes are then left alone.
  if (!clip) return;
  // A changed number of plays restarts the clip even when its name is the same. The first frame
  // shows time 0, and delta is added from the next one on.
  if (player->plays().size() != plays_seen_ || clip_ != clip->name) {
    plays_seen_ = player->plays().size();
    clip_ = clip->name;
    time_ = 0;
  } else {
    time_ += static_cast<float>(runtime().time().delta);
  }
  // holdAtEnd is matched against the model's clip name, after the alias has been resolved, not
  // against the name the behaviour played.
  bool hold = std::find(hold_at_end_.begin(), hold_at_end_.end(), clip->name) != hold_at_end_.end();
  float at = time_;
  // time_ itself runs on; only the sampled time is bounded. At 4 seconds into a clip of 1.5, a
  // loop samples 1.0 and a held clip 1.5. A length of 0 is passed over because fmod by 0 gives
  // NaN.
  if (clip->length > 0) at = hold ? std::min(time_, clip->length) : std::fmod(time_, clip->length);
  pose(*clip, at);
}

// Writes only the properties the clip has channels for; others keep what build_nodes or an earlier
// clip left there.
void Model::pose(const ModelClip& clip, float time) const {
  for (const ModelChannel& channel : clip.channels) {
    // The handle may outlive its object, so a node whose object is gone is skipped and the rest
    // still move.
    GameObject* node = nodes_.at(static_cast<std::size_t>(channel.node)).try_get();
    if (!node) continue;
    glm::vec4 v = channel.sample(time);
    switch (channel.property) {
      case ModelChannel::Property::translation:
        node->set_local_position(glm::vec3(v));
        break;
      case ModelChannel::Property::rotation:
        // The sample is xyzw and the constructor takes w first.
        node->set_local_rotation(glm::quat(v.w, v.x, v.y, v.z));
        break;
      case ModelChannel::Property::scale:
        node->set_local_scale(glm::vec3(v));
        break;
    }
  }
}

}  // namespace furrow
