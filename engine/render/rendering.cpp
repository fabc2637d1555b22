/*
 * Keeps lists of the renderers, cameras and terrains that are on, and at each render step gathers
 * them into a RenderFrame for the back end. The lists hold handles, so a walk resolves them with
 * try_get and skips those that give null. Draw items go into the frame only if the back end wants
 * them; the headless one pulls them later through a callback into draw_list. Models and animator
 * controllers are cached by path.
 */
#include "engine/render/rendering.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.hpp"

namespace furrow {

void HeadlessRenderer::draw(const RenderFrame& frame) {
  last_frame_ = frame;
  ++frames_;
  terrain_uploads_ += frame.uploads.size();
}

const RenderFrame& HeadlessRenderer::last_frame() const {
  // Made at the time of the call, so the draws show the renderers as they are now, while camera
  // and uploads date from the last draw.
  last_frame_.draws = draws_();
  return last_frame_;
}

Rendering::Rendering(Runtime& runtime, std::unique_ptr<RenderBackend> backend)
    : runtime_(runtime),
      backend_(backend ? std::move(backend)
                       : std::make_unique<HeadlessRenderer>([this] { return draw_list(); })) {}

void Rendering::add(MeshRenderer& renderer) {
  // Taken before the push, so the size is the place the new entry gets.
  renderer_at_[renderer.id().index] = renderers_.size();
  renderers_.emplace_back(renderer);
}

void Rendering::remove(MeshRenderer& renderer) {
  auto at = renderer_at_.find(renderer.id().index);
  // The map knows only the slot index; comparing whole ids keeps an outdated renderer from
  // removing a newer one in the same slot.
  if (at == renderer_at_.end() || renderers_[at->second].id() != renderer.id()) return;
  renderers_[at->second] = Ref<MeshRenderer>();
  renderer_at_.erase(at);
  ++revision_;
  // With 10 places, five gaps are left alone and the sixth closes them all. Closing shifts the
  // entries, so every recorded place is written again.
  if (++renderer_gaps_ <= renderers_.size() / 2) return;
  std::erase_if(renderers_, [](const Ref<MeshRenderer>& ref) { return !ref.id().generation; });
  for (std::size_t i = 0; i < renderers_.size(); ++i) renderer_at_[renderers_[i].id().index] = i;
  renderer_gaps_ = 0;
}

void Rendering::set_backend(std::unique_ptr<RenderBackend> backend) {
  backend_ = backend ? std::move(backend)
                     : std::make_unique<HeadlessRenderer>([this] { return draw_list(); });
  // With no revisions on record, build_frame counts each terrain as fresh and uploads it to the
  // new back end.
  uploaded_.clear();
  ++revision_;
}

void Rendering::remove(Terrain& terrain) {
  std::erase(terrains_, Ref<Terrain>(terrain));
  // Forgotten so that a terrain switched on again, or another one given this slot index, is
  // uploaded.
  uploaded_.erase(terrain.id().index);
}

Camera* Rendering::main_camera() const {
  Camera* best = nullptr;
  // The tag outranks depth: a tagged camera at depth 0 beats an untagged one at depth 5, where
  // screen_camera picks the latter. The strict comparison keeps the earliest added among equals.
  auto rank = [](const Camera& c) { return std::pair(c.owner().has_tag("MainCamera"), c.depth()); };
  for (const auto& ref : cameras_) {
    Camera* camera = ref.try_get();
    if (camera && !camera->is_inset() && (!best || rank(*camera) > rank(*best))) best = camera;
  }
  return best;
}

Camera* Rendering::screen_camera() const {
  Camera* best = nullptr;
  auto rank = [](const Camera& c) { return std::pair(c.depth(), c.owner().has_tag("MainCamera")); };
  for (const auto& ref : cameras_) {
    Camera* camera = ref.try_get();
    // With >=, a later camera of equal rank replaces an earlier one.
    if (camera && !camera->is_inset() && (!best || rank(*camera) >= rank(*best))) best = camera;
  }
  return best;
}

std::vector<InsetView> Rendering::inset_views(glm::vec2 screen) const {
  std::vector<InsetView> insets;
  for (const auto& ref : cameras_) {
    Camera* camera = ref.try_get();
    if (!camera || !camera->is_inset()) continue;
    glm::vec4 viewport = camera->viewport_on(screen);
    // A viewport 0.5 wide and 0.25 high on 1920 × 1080 gives 960 / 270, about 3.56. The floor of
    // one pixel avoids dividing by zero for a flat viewport.
    float aspect = (viewport.z * screen.x) / std::max(viewport.w * screen.y, 1.0f);
    insets.push_back({ref, camera->view_matrix(), camera->projection_matrix(aspect), viewport});
  }
  std::stable_sort(insets.begin(), insets.end(), [](const InsetView& a, const InsetView& b) {
    return a.camera->depth() < b.camera->depth();
  });
  return insets;
}

ModelRef Rendering::model(std::string_view path) {
  if (auto it = models_.find(path); it != models_.end()) return it->second;
  ModelRef model = load_model(runtime_.assets(), path);
  // Stored only once loading has succeeded, so a path that threw is tried again at the next call.
  models_.emplace(std::string(path), model);
  return model;
}

ControllerRef Rendering::animator_controller(std::string_view path) {
  if (auto it = controllers_.find(path); it != controllers_.end()) return it->second;
  std::string text = runtime_.assets().text(std::string(path) + ".json");
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw DataError(std::string(path) + ": " + e.what());
  }
  auto controller = std::make_shared<const AnimatorController>(
      parse_animator_controller(json, std::string(path)));
  controllers_.emplace(std::string(path), controller);
  return controller;
}

RenderFrame Rendering::build_frame() {
  RenderFrame frame;
  if (Camera* camera = screen_camera()) {
    glm::vec2 screen = runtime_.screen_size();
    frame.camera = Ref<Camera>(*camera);
    frame.view = camera->view_matrix();
    frame.projection = camera->projection_matrix(screen.x / screen.y);
    frame.insets = inset_views(screen);
  }
  if (backend_->wants_draw_list()) frame.draws = draw_list();
  for (const auto& ref : terrains_) {
    Terrain* terrain = ref.try_get();
    if (!terrain) continue;
    // A terrain recorded at revision 3 and edited to 4 is uploaded in the next frame, then left
    // out until its revision moves again.
    auto [at, fresh] = uploaded_.try_emplace(terrain->id().index, terrain->revision());
    if (fresh || at->second != terrain->revision()) {
      at->second = terrain->revision();
      frame.uploads.push_back({ref, terrain->revision()});
    }
  }
  return frame;
}

std::vector<DrawItem> Rendering::draw_list() const {
  std::vector<DrawItem> draws;
  draws.reserve(renderers_.size());
  for (const auto& ref : renderers_) {
    if (MeshRenderer* renderer = ref.try_get()) {
      draws.push_back({ref, renderer->mesh(), renderer->shape(), renderer->owner().world_matrix(),
                       renderer->materials()});
    }
  }
  return draws;
}

bool Rendering::screen_effect_on(ScreenEffectKind kind) {
  // The list is gathered at the first question after a scene load; on() is still asked each time,
  // so switching an effect needs no new lookup.
  if (!effects_found_) {
    effects_.clear();
    for (Behaviour* effect : runtime_.behaviours_of("ScreenEffect")) {
      effects_.emplace_back(static_cast<ScreenEffect&>(*effect));
    }
    effects_found_ = true;
  }
  return std::any_of(effects_.begin(), effects_.end(), [&](const Ref<ScreenEffect>& ref) {
    const ScreenEffect* effect = ref.try_get();
    return effect && effect->effect() == kind && effect->on();
  });
}

void Rendering::on_render() {
  backend_->draw(build_frame());
}

}  // namespace furrow
