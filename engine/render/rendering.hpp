#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/handle.hpp"
#include "engine/core/system.hpp"
#include "engine/data/assets.hpp"
#include "engine/render/animation.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/model.hpp"
#include "engine/render/screen_effects.hpp"
#include "engine/render/terrain.hpp"

namespace furrow {

class Runtime;

// One mesh to draw.
struct DrawItem {
  Ref<MeshRenderer> renderer;
  MeshKind mesh = MeshKind::box;
  std::shared_ptr<const ModelMesh> shape;  // a model's mesh, with `mesh` model
  glm::mat4 world{1};
  std::vector<MaterialRef> materials;
};

// A terrain whose alpha map changed since it was last handed to the back end.
struct TerrainUpload {
  Ref<Terrain> terrain;
  std::uint64_t revision = 0;
};

// Everything a back end needs to draw one frame, through the main camera.
// A camera drawing into part of the screen, over the screen's own camera.
struct InsetView {
  Ref<Camera> camera;
  glm::mat4 view{1};
  glm::mat4 projection{1};
  glm::vec4 viewport{0, 0, 1, 1};  // screen fractions from the top left
};

struct RenderFrame {
  Ref<Camera> camera;  // missing when no camera is on
  glm::mat4 view{1};
  glm::mat4 projection{1};
  std::vector<InsetView> insets;  // in drawing order, lowest depth first
  std::vector<DrawItem> draws;
  std::vector<TerrainUpload> uploads;
};

// Puts frames on a screen: the GL back end, or the headless one below.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void draw(const RenderFrame& frame) = 0;
  // Whether frames must carry their draw list; a back end that draws nothing needs none, which
  // keeps a scene of many pieces cheap when nothing is on a screen.
  virtual bool wants_draw_list() const { return true; }
};

// The back end of runs without a display: it counts frames and terrain uploads, and makes the
// last frame's draw list only when asked for it.
class HeadlessRenderer : public RenderBackend {
 public:
  using DrawSource = std::function<std::vector<DrawItem>()>;
  explicit HeadlessRenderer(DrawSource draws) : draws_(std::move(draws)) {}

  void draw(const RenderFrame& frame) override;
  bool wants_draw_list() const override { return false; }
  const RenderFrame& last_frame() const;
  std::uint64_t frames() const { return frames_; }
  std::uint64_t terrain_uploads() const { return terrain_uploads_; }

 private:
  DrawSource draws_;
  mutable RenderFrame last_frame_;
  std::uint64_t frames_ = 0;
  std::uint64_t terrain_uploads_ = 0;
};

// The rendering model: the renderers, cameras and terrains that are on, the main camera, and the
// frame handed to the back end at each frame's render step. Also the process's animator
// controllers, read once each.
class Rendering : public System {
 public:
  explicit Rendering(Runtime& runtime, std::unique_ptr<RenderBackend> backend = nullptr);

  void add(MeshRenderer& renderer);
  // Leaves a gap where the renderer was, closed once gaps are many: a scene of many pieces
  // unloads without shifting the list once for each piece.
  void remove(MeshRenderer& renderer);
  void add(Camera& camera) { cameras_.emplace_back(camera); }
  void remove(Camera& camera) { std::erase(cameras_, Ref<Camera>(camera)); }
  void add(Terrain& terrain) { terrains_.emplace_back(terrain); }
  void remove(Terrain& terrain);

  Camera* main_camera() const;
  // The camera whose picture fills the screen: the one drawn last, so the highest depth; among
  // equal depths a "MainCamera" one, then the one switched on last (a mission's own camera over
  // the scene's first). Null when no camera is on.
  Camera* screen_camera() const;
  // The cameras drawing into part of the screen, on a screen of that size in pixels.
  std::vector<InsetView> inset_views(glm::vec2 screen) const;
  ControllerRef animator_controller(std::string_view path);
  // The model file at that path under assets/, read once per game process; throws DataError.
  ModelRef model(std::string_view path);
  RenderBackend& backend() { return *backend_; }
  // Puts frames on another back end from the next render step on (a window's, or the headless
  // one again with null); every terrain is handed over afresh.
  void set_backend(std::unique_ptr<RenderBackend> backend);

  // The renderers and terrains that are on, for back ends that walk them themselves (the
  // renderers' list may hold gaps: missing handles).
  const std::vector<Ref<MeshRenderer>>& renderers() const { return renderers_; }
  // Bumped when a renderer leaves the list or changes what it draws (mesh, materials). Renderers
  // that join go at the list's end with no bump, so a back end that keeps what it gathered
  // takes in only the new ones.
  std::uint64_t revision() const { return revision_; }
  void note_changed() { ++revision_; }
  const std::vector<Ref<Terrain>>& terrains() const { return terrains_; }

  // Whether a screen effect of that kind is on in the loaded scenes.
  bool screen_effect_on(ScreenEffectKind kind);
  // Whether the sun casts shadows: by default always; the engine asks the quality level.
  bool shadows_on() const { return !shadows_wanted_ || shadows_wanted_(); }
  void set_shadows_wanted(std::function<bool()> wanted) { shadows_wanted_ = std::move(wanted); }

  void on_render() override;
  void on_scene_loaded() override { effects_found_ = false; }

 private:
  RenderFrame build_frame();
  std::vector<DrawItem> draw_list() const;

  Runtime& runtime_;
  std::unique_ptr<RenderBackend> backend_;
  std::vector<Ref<MeshRenderer>> renderers_;
  std::unordered_map<std::uint32_t, std::size_t> renderer_at_;  // slot index → place in the list
  std::size_t renderer_gaps_ = 0;
  std::uint64_t revision_ = 0;
  std::function<bool()> shadows_wanted_;
  std::vector<Ref<Camera>> cameras_;
  std::vector<Ref<Terrain>> terrains_;
  std::map<std::uint32_t, std::uint64_t> uploaded_;  // terrain slot index → revision handed over
  std::map<std::string, ControllerRef, std::less<>> controllers_;
  std::map<std::string, ModelRef, std::less<>> models_;
  // The scenes' screen effects, looked up once per scene load rather than every frame.
  std::vector<Ref<ScreenEffect>> effects_;
  bool effects_found_ = false;
};

}  // namespace furrow
