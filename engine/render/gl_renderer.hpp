#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/frustum.hpp"
#include "engine/render/gl_textures.hpp"
#include "engine/render/meshes.hpp"
#include "engine/render/rendering.hpp"
#include "engine/render/shadow_fit.hpp"

namespace furrow {

class Window;

// Figures of the last frame drawn, for benchmarks and tests.
struct GlFrameStats {
  std::size_t renderers = 0;  // mesh renderers drawn
  std::size_t batches = 0;    // instanced draw calls of the main pass
  std::size_t matrices_recomputed = 0;
  std::size_t uploads = 0;  // instance buffers sent to the GPU again
  std::size_t glow_passes = 0;
  std::size_t pieces_drawn = 0;     // instances drawn by the main pass, thinned and in view
  std::size_t terrain_uploads = 0;  // alpha maps sent to the GPU again
  std::size_t insets = 0;           // inset views shown over the screen's camera
  std::size_t insets_redrawn = 0;   // of those, drawn afresh rather than from their last picture
  std::size_t draw_calls = 0;       // every pass's, shadows and screen effects included
  std::size_t triangles = 0;        // sent by those calls
  double draw_seconds = 0;          // spent in draw, sending the frame to the GL
};

// Draws the scene with OpenGL 3.3 core into the window: the unit primitives and terrains lit by
// a sun with a shadow map, every group of renderers that share a mesh and material in one
// instanced call, with the scene's screen effects (glow: a bloom of the bright parts;
// reflection: the sky mirrored on upward surfaces). The world matrices of renderers are kept from
// frame to frame while their transform and their parent's world matrix stay the same.
class GlRenderer : public RenderBackend {
 public:
  GlRenderer(Runtime& runtime, Window& window, GlTextures& textures);
  ~GlRenderer() override;

  void draw(const RenderFrame& frame) override;
  bool wants_draw_list() const override { return false; }
  const GlFrameStats& stats() const { return stats_; }

 private:
  // A GL object made the first time its id is read, so a frame links only the programs it draws
  // with and a scene with no camera (the first one, the health notice) makes none. Copies share
  // the one object.
  class LazyId {
   public:
    LazyId() = default;
    explicit LazyId(std::function<std::uint32_t()> make);
    operator std::uint32_t() const;  // NOLINT: reads as the plain id the GL calls take
    std::uint32_t made() const;      // 0 while not made yet, without making it
   private:
    struct State {
      std::function<std::uint32_t()> make;
      std::uint32_t id = 0;
    };
    std::shared_ptr<State> state_;
  };
  struct Mesh {
    std::uint32_t vao = 0;
    std::uint32_t vbo = 0;
    std::uint32_t ibo = 0;
    std::int32_t count = 0;
    BoundingSphere bounds;
  };
  // The passes that draw batches, each with instance buffers of its own: what one pass sees
  // stays on the GPU for its next frame while another pass sends something else.
  enum class Pass { shadow, main, inset };
  static constexpr std::size_t pass_count = 3;
  struct PassBuffer {
    std::uint32_t buffer = 0;
    std::vector<glm::mat4> sent;  // the instances in `buffer`
  };
  struct Batch {
    MeshKind mesh = MeshKind::box;
    const Material* material = nullptr;
    const MeshData* part = nullptr;  // a model's mesh part, drawn in place of `mesh`
    std::vector<glm::mat4> instances;
    std::vector<glm::mat4> thinned_from;  // the instances a thin batch was last thinned from
    std::vector<glm::mat4> thinned;       // what is left of them to draw
    std::array<PassBuffer, pass_count> passes;
  };
  using BatchKey = std::tuple<MeshKind, const MeshData*, const Material*>;
  struct CachedTransform {
    std::uint32_t generation = ~0u;
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
    glm::mat4 parent{1};  // the parent's world matrix it was made under
    glm::mat4 world{1};
  };
  struct TerrainMesh {
    Mesh mesh;
    std::uint32_t alpha = 0;
    std::uint64_t revision = ~0ull;
    glm::ivec3 shape{0};  // heightmap resolution and size it was built for
    bool flat = true;     // a flat ground casts no shadow, so the shadow pass leaves it out
  };

  void gather(std::uint32_t shown_layers);
  template <class Add>
  void add_model(const MeshRenderer& renderer, Add& add);
  static std::uint32_t shown_layers(const RenderFrame& frame);
  const glm::mat4& world_of(const MeshRenderer& renderer);
  const glm::mat4& world_of_parent(const GameObject& parent);
  // Sends the batch's instances that `view` may see to the pass's buffer, unless it holds them.
  // With `size`, only those it finds big enough.
  void upload(Batch& batch, const Mesh& mesh, Pass pass, const Frustum& view,
              const ShownSize* size);
  static const std::vector<glm::mat4>& drawn_instances(Batch& batch);
  static void thin_out(Batch& batch);
  void update_terrain(const Terrain& terrain, TerrainMesh& cached);
  static bool is_thin(const Batch& batch);  // thinner than a shadow caster
  static bool casts_shadow(const Batch& batch);
  // Casters the screen's view (`screen`) would show too small to see are left out.
  void shadow_pass(const glm::mat4& light, const ShownSize& screen);
  const Mesh& mesh_of(const Batch& batch) const;
  // What a pass draws from: the camera's matrices, where it stands, and its pixel rectangle
  // (x, y from the bottom left, width, height).
  struct Eye {
    glm::mat4 view_projection{1};
    glm::vec3 position{0};
    glm::ivec4 viewport{0};
    bool sky = true;  // inset views keep their plain background
    Pass pass = Pass::main;
    float least_pixels = 0;  // pieces shown smaller in radius are left out
  };
  void draw_scene(const RenderFrame& frame);
  void main_pass(const Eye& eye, const glm::mat4& light);
  void draw_insets(const RenderFrame& frame, const glm::mat4& light);
  // An inset's last picture, kept off screen and shown again while it is fresh enough.
  struct InsetPicture {
    SlotId camera;
    glm::ivec2 size{0};
    std::uint32_t fbo = 0;
    std::uint32_t colour = 0;
    std::uint32_t depth = 0;
    int age = 0;  // frames shown since it was drawn
  };
  void redraw_inset(const InsetView& inset, InsetPicture& picture, const glm::mat4& light);
  static void use_inset_target(InsetPicture& picture, glm::ivec2 size);
  static void free_inset_target(InsetPicture& picture);
  void draw_batch(Batch& batch, bool with_material, std::uint32_t program, Pass pass,
                  const Frustum& view, const ShownSize* size = nullptr);
  void draw_terrains(const glm::mat4& view_projection, const glm::mat4& light, bool shadow);
  ShadowView light_view(const RenderFrame& frame) const;
  // The glow effect draws the scene off screen first, then onto the screen with its glow.
  void use_scene_target(glm::ivec2 size);
  void free_scene_target();
  void glow_pass(glm::ivec2 size);
  void draw_sky(const glm::mat4& view_projection);
  // The draw calls, counted in the frame's figures: `instances` copies of the bound mesh's
  // `count` indices, and the triangle that covers the screen for sky and effects.
  void draw_elements(std::int32_t count, std::int32_t instances);
  void draw_full_screen();

  Runtime& runtime_;
  Window& window_;
  GlTextures& textures_;
  std::array<Mesh, 5> meshes_{};
  Mesh box_top_;
  LazyId lit_program_;
  LazyId flat_program_;  // the inset views' pieces
  LazyId depth_program_;
  LazyId terrain_program_;
  LazyId terrain_depth_program_;
  LazyId glow_program_;
  LazyId bright_program_;
  std::uint32_t glow_fbo_ = 0;
  std::uint32_t glow_colour_ = 0;
  glm::ivec2 glow_size_{0};
  LazyId sky_program_;  // drawn last, at the far plane, where nothing else stands
  std::uint32_t screen_vao_ = 0;
  std::uint32_t scene_fbo_ = 0;
  std::uint32_t scene_colour_ = 0;
  std::uint32_t scene_depth_ = 0;
  glm::ivec2 scene_size_{0};
  LazyId shadow_fbo_;
  LazyId shadow_map_;
  float shadow_bias_ = 0;  // in the map's depth units
  std::map<BatchKey, std::size_t> batch_index_;
  // The GPU copies of models' mesh parts, each holding its part so the address stays its own.
  std::map<const MeshData*, std::pair<std::shared_ptr<const MeshData>, Mesh>> model_meshes_;
  std::vector<Batch> batches_;
  std::vector<CachedTransform> transforms_;        // by renderer slot index
  std::map<std::uint32_t, TerrainMesh> terrains_;  // by terrain slot index
  std::vector<glm::mat4> seen_;                    // scratch: the instances one pass may see
  std::vector<InsetPicture> inset_pictures_;       // by place in the frame's insets
  // The parent last met in this gathering, and its world matrix.
  const GameObject* last_parent_ = nullptr;
  glm::mat4 last_parent_world_{1};
  const glm::mat4 identity_{1};
  GlFrameStats stats_;
};

}  // namespace furrow
