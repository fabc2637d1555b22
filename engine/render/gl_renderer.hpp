#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_set>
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
  std::size_t shadow_passes = 0;    // the shadow map drawn afresh (else kept from the frame before)
  std::size_t pieces_drawn = 0;     // instances drawn by the main pass, thinned and in view
  std::size_t terrain_uploads = 0;  // alpha maps sent to the GPU again
  std::size_t insets = 0;           // inset views shown over the screen's camera
  std::size_t insets_redrawn = 0;   // of those, whose next picture was finished this frame
  std::size_t draw_calls = 0;       // every pass's, shadows and screen effects included
  std::size_t triangles = 0;        // sent by those calls
  double draw_seconds = 0;          // spent in draw, sending the frame to the GL
};

// Draws the scene with OpenGL 3.3 core into the window: the unit primitives and terrains lit by
// a sun with a shadow map, every group of renderers that share a mesh and material in one
// instanced call, with the scene's screen effects (glow: a bloom of the bright parts;
// reflection: the sky mirrored on upward surfaces). What it gathered of the renderers is kept
// from frame to frame: only renderers that joined or moved are taken in again.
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
    glm::vec3 size{0};  // of the box around its vertices
  };
  // The passes that draw batches, each with instance buffers of its own: what one pass sees
  // stays on the GPU for its next frame while another pass sends something else.
  enum class Pass { shadow, main, inset };
  static constexpr std::size_t pass_count = 3;
  struct PassBuffer {
    std::uint32_t buffer = 0;
    std::vector<glm::mat4> sent;  // the instances in `buffer`
  };
  // What one gathering (the screen's layers, or an inset's) put in a batch: the instances, in the
  // renderers' order, and what is left of them once thinned.
  struct Gathered {
    std::vector<glm::mat4> instances;
    std::vector<glm::mat4> thinned;
    std::unordered_set<std::uint64_t> covered;  // the cells of `thinned`
    std::size_t thinned_upto = 0;  // instances thinned so far; 0 once any of them changed
  };
  struct Batch {
    MeshKind mesh = MeshKind::box;
    const Material* material = nullptr;
    const MeshData* part = nullptr;  // a model's mesh part, drawn in place of `mesh`
    std::uint64_t moved_in = 0;      // the last frame one of its pieces came or moved
    std::vector<glm::mat4> instances;
    std::vector<glm::mat4> thinned;  // what is left of the instances to draw
    std::unordered_set<std::uint64_t> covered;
    std::size_t thinned_upto = 0;
    Gathered other;  // the other gathering's, swapped in when it gathers again
    std::array<PassBuffer, pass_count> passes;
  };
  using BatchKey = std::tuple<MeshKind, const MeshData*, const Material*>;
  static constexpr std::uint32_t no_batch = ~0u;
  // Where a gathering put a renderer's instances: `count` spots from `first` in `spots`.
  struct Placed {
    std::uint32_t generation = 0;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
  };
  struct Spot {
    std::uint32_t batch = 0;
    std::uint32_t at = 0;
  };
  // What a gathering saw, so that the next one with the same layers takes in only what changed
  // since: renderers that joined, and objects that moved.
  struct Gathering {
    bool valid = false;
    std::uint32_t layers = 0;
    std::uint64_t revision = 0;       // the renderers' list's
    std::uint64_t layer_changes = 0;  // the objects'
    std::size_t seen = 0;             // renderers of the list taken in
    std::size_t shown = 0;            // of those, on its layers
    std::vector<Placed> placed;       // by renderer slot index
    std::vector<Spot> spots;
    std::vector<SlotId> moved;  // objects moved since it gathered
    bool moves_kept = true;     // false: too many moved to note
  };
  struct TerrainMesh {
    Mesh mesh;
    std::vector<std::uint32_t> indices;  // as first sent, chunk by chunk
    std::vector<ChunkLayers> groups;     // chunks of the same layers, together in the indices
    std::uint32_t alpha = 0;
    std::uint64_t revision = ~0ull;
    glm::ivec3 shape{0};  // heightmap resolution and size it was built for
    bool flat = true;     // a flat ground casts no shadow, so the shadow pass leaves it out
  };

  // Fills the batches with the renderers on `shown_layers`: afresh when the list changed, or only
  // the renderers that joined or moved since the last gathering of those layers.
  void gather(std::uint32_t shown_layers);
  void switch_gathering(std::uint32_t shown_layers);
  void gather_afresh(std::uint32_t shown_layers);
  void take_in(const MeshRenderer& renderer);
  void apply_moves();
  template <class Add>
  void add_model(const MeshRenderer& renderer, Add& add);
  static std::uint32_t shown_layers(const RenderFrame& frame);
  std::uint32_t batch_for(const BatchKey& key);
  // Sends the batch's instances that `view` may see to the pass's buffer, unless it holds them.
  // With `size`, only those it finds big enough.
  void upload(Batch& batch, const Mesh& mesh, Pass pass, const Frustum& view,
              const ShownSize* size);
  static const std::vector<glm::mat4>& drawn_instances(Batch& batch);
  static void thin_out(Batch& batch);
  void update_terrain(const Terrain& terrain, TerrainMesh& cached);
  static bool is_thin(const Batch& batch);  // thinner than a shadow caster
  static bool is_see_through(const Batch& batch);
  static bool casts_shadow(const Batch& batch);
  // The sun's shadow map, twice over: each frame draws one while the screen reads the other,
  // drawn in the frame before, which the GL has finished.
  struct ShadowMap {
    LazyId map;
    LazyId fbo;
    glm::mat4 light{1};
    float bias = 0;  // in the map's depth units
    glm::vec3 eye{0};
    SlotId camera;
    std::uint64_t drawn_in = 0;  // the frame that drew it; 0, none yet
  };
  // Casters the screen's view (`screen`) would show too small to see are left out.
  void shadow_pass(ShadowMap& map, const glm::mat4& light, const ShownSize& screen);
  glm::mat4 draw_shadow_map(const RenderFrame& frame);
  const ShadowMap& map_to_read(const RenderFrame& frame, const ShadowMap& drawn) const;
  const Mesh& mesh_of(const Batch& batch) const;
  // The widest face of the box around the batch's pieces, in square metres of the world.
  float spread_of(const Batch& batch) const;
  void sort_opaque_by_spread();
  float widest_terrain() const;  // in square metres
  // Which of a view's pieces a pass draws: all of them, or the first or the second of two
  // halves of about the same cost to send.
  enum class Half { whole, first, second };
  // What a pass draws from: the camera's matrices, where it stands, and its pixel rectangle
  // (x, y from the bottom left, width, height).
  struct Eye {
    glm::mat4 view_projection{1};
    glm::vec3 position{0};
    glm::ivec4 viewport{0};
    bool sky = true;  // inset views keep their plain background
    Pass pass = Pass::main;
    float least_pixels = 0;  // pieces shown smaller in radius are left out
    Half half = Half::whole;
  };
  void draw_scene(const RenderFrame& frame);
  // Back faces of closed meshes are never seen, so the GL leaves them out before shading them.
  static void cull_back_faces(bool on);
  static void clear_screen(std::uint32_t target, glm::ivec2 size);  // a framebuffer and its size
  void main_pass(const Eye& eye, const glm::mat4& light);
  const LazyId& pieces_program(const Batch& batch, Pass pass) const;
  void set_view(std::uint32_t program, const glm::mat4& view_projection,
                const glm::mat4& light) const;
  glm::ivec4 inset_pixels(const InsetView& inset) const;  // x, y from the bottom left, w, h
  void redraw_insets(const RenderFrame& frame);
  void show_insets(const RenderFrame& frame);
  struct InsetTarget {
    std::uint32_t fbo = 0;
    std::uint32_t colour = 0;
    std::uint32_t depth = 0;
  };
  // An inset's last whole picture, shown while the next is drawn off screen a half each frame.
  struct InsetPicture {
    SlotId camera;
    glm::ivec2 size{0};
    InsetTarget shown;
    InsetTarget drawing;
    Half next = Half::whole;
    bool finished = false;  // `drawing` holds a whole picture, to be shown from the next frame
  };
  void redraw_inset(const InsetView& inset, InsetPicture& picture);
  static void use_inset_targets(InsetPicture& picture, glm::ivec2 size);
  static void free_inset_targets(InsetPicture& picture);
  float half_cost_spread(float ground) const;
  void draw_batch(Batch& batch, bool with_material, std::uint32_t program, Pass pass,
                  const Frustum& view, const ShownSize* size = nullptr);
  void draw_terrains(const glm::mat4& view_projection, const glm::mat4& light, Pass pass);
  void bind_layer(const Terrain& terrain, int layer, int unit);
  void draw_whole_terrain(const Terrain& terrain, const TerrainMesh& cached, const glm::mat4& model,
                          const glm::mat4& view_projection, const glm::mat4& light, Pass pass);
  static void group_chunks(TerrainMesh& cached, std::vector<ChunkLayers> chunks);
  void draw_terrain_chunks(const Terrain& terrain, const TerrainMesh& cached,
                           const glm::mat4& model, const glm::mat4& view_projection,
                           const glm::mat4& light);
  // The light's uniforms of a lit program, for the view being drawn.
  void set_lighting(std::uint32_t program) const;
  ShadowView light_view(const RenderFrame& frame) const;
  // The glow effect's pictures: the screen copied down to half its size, and at a quarter its
  // bright parts blurred.
  void use_glow_targets(glm::ivec2 size);
  void free_glow_targets();
  void glow_pass(glm::ivec2 size);
  void draw_sky(const glm::mat4& view_projection);
  // The draw calls, counted in the frame's figures: `instances` copies of the bound mesh's
  // `count` indices, and the triangle that covers the screen for sky and effects.
  void draw_elements(std::int32_t count, std::int32_t instances);
  void draw_range(std::uint32_t count, std::uint32_t first);  // of the bound mesh's indices
  void draw_full_screen();

  Runtime& runtime_;
  Window& window_;
  GlTextures& textures_;
  std::array<Mesh, 5> meshes_{};
  Mesh box_top_;
  LazyId lit_program_;
  LazyId rippled_program_;  // for materials with a bump map
  LazyId flat_program_;     // the inset views' pieces
  LazyId depth_program_;
  std::array<LazyId, 5> terrain_programs_;  // for chunks of 1 to 4 layers; [0]: one, unweighed
  LazyId terrain_depth_program_;
  LazyId flat_terrain_program_;  // the inset views' ground
  LazyId glow_program_;
  LazyId picture_program_;
  LazyId bright_program_;
  std::uint32_t glow_half_fbo_ = 0;
  std::uint32_t glow_half_ = 0;
  glm::ivec2 glow_half_size_{0};
  std::uint32_t glow_fbo_ = 0;
  std::uint32_t glow_colour_ = 0;
  glm::ivec2 glow_size_{0};
  LazyId sky_program_;  // drawn last, at the far plane, where nothing else stands
  std::uint32_t screen_vao_ = 0;
  std::array<ShadowMap, 2> shadow_maps_;     // drawn and read by turns
  std::size_t next_shadow_ = 0;              // the one the next frame draws
  std::uint32_t shadow_read_ = 0;            // the map the screen reads, none without shadows
  const ShadowMap* fresh_shadow_ = nullptr;  // this frame's map, when the screen reads the last
  std::uint64_t frames_ = 0;                 // frames drawn with a camera
  bool casters_jumped_ = false;              // a caster came or leapt since the last frame
  float shadow_bias_ = 0;                    // of the map the screen reads
  struct Lighting {
    glm::vec3 eye{0};
    float reflection = 0;
    float shadows = 0;
  } lighting_;  // the view being drawn
  std::map<BatchKey, std::size_t> batch_index_;
  // The GPU copies of models' mesh parts, each holding its part so the address stays its own.
  std::map<const MeshData*, std::pair<std::shared_ptr<const MeshData>, Mesh>> model_meshes_;
  std::vector<Batch> batches_;
  std::array<Gathering, 2> gatherings_;  // the one the batches hold now, then the other
  std::vector<SlotId> moves_;            // scratch: objects moved since the last gathering
  std::map<std::uint32_t, TerrainMesh> terrains_;  // by terrain slot index
  std::vector<glm::mat4> seen_;                    // scratch: the instances one pass may see
  std::vector<std::pair<float, std::uint32_t>> opaque_order_;  // scratch: spread, batch index
  std::vector<InsetPicture> inset_pictures_;                   // by place in the frame's insets
  // The batch last added to in this gathering and its key: many identical pieces come one
  // after another.
  std::uint32_t last_batch_ = no_batch;
  BatchKey last_key_{MeshKind::terrain, nullptr, nullptr};
  GlFrameStats stats_;
};

}  // namespace furrow
