// One frame of each scene of the game drawn in a real window (under Xvfb on machines without a
// display), in desktop GL or, with FURROW_GL_API=gles, in GLES 3.0 through EGL: the picture is
// not blank and every label of the active canvases was drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <EGL/egl.h>
#include <SDL2/SDL.h>
#include <nlohmann/json.hpp>

#include "app/game_window.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/data/assets.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/engine.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl.hpp"
#include "engine/render/gl_renderer.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/terrain.hpp"
#include "engine/render/window.hpp"
#include "engine/store/profile_store.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_painter.hpp"
#include "engine/ui/view_frame.hpp"
#include "game/game.hpp"
#include "game/missions/tractor/TerrainTextureChanger.hpp"
#include "game/shell/LocalizationManager.hpp"
#include "game/shell/MainMenu.hpp"

namespace furrow {
namespace {

std::vector<std::string> scene_names() {
  std::ifstream in(std::string(FURROW_ASSET_DIR) + "/scenes/list.json");
  const nlohmann::json list = nlohmann::json::parse(in);
  std::vector<std::string> names;
  for (const auto& scene : list.at("scenes")) {
    names.push_back(scene.at("name").get<std::string>());
  }
  return names;
}

// The texts of labels the player should see: drawn labels on active, enabled canvases, but those
// a shown modal panel hides.
std::multiset<std::string> visible_labels(const Runtime& rt) {
  const ModalCover cover = modal_cover(rt);
  std::multiset<std::string> texts;
  for (const Behaviour* b : rt.behaviours_of("Label")) {
    const auto* label = static_cast<const Label*>(b);
    const Canvas* canvas = canvas_of(label->owner());
    if (label->drawn() && !label->text().empty() && canvas && canvas->is_active_and_enabled() &&
        label->owner().get<RectTransform>() && !cover.hides(label->owner())) {
      texts.insert(label->text());
    }
  }
  return texts;
}

// Colours counted coarsely (4 bits a channel), so noise of one shade does not count as content.
std::size_t distinct_colours(const Picture& picture) {
  std::set<int> colours;
  for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3 * 7) {
    colours.insert((picture.rgb[i] >> 4) << 8 | (picture.rgb[i + 1] >> 4) << 4 |
                   (picture.rgb[i + 2] >> 4));
  }
  return colours.size();
}

// The context the suite draws in: FURROW_GL_API=gles for the phone's OpenGL ES 3.0 through EGL,
// else the desktop's OpenGL 3.3 core.
GlApi asked_api() {
  const char* api = std::getenv("FURROW_GL_API");
  return api && std::string(api) == "gles" ? GlApi::gles30 : GlApi::gl33_core;
}

// One window for the whole suite, as one player's game keeps its window across processes.
class InWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A display server just started may take a moment to accept its first connection.
    bool display = display_available();
    for (int wait = 0; wait < 50 && !display && std::getenv("DISPLAY"); ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      display = display_available();
    }
    if (!display) return;
    game::register_game_types(registry());
    window_ = std::make_unique<GameWindow>(Window::Options{.api = asked_api()}, FURROW_ASSET_DIR);
  }
  static void TearDownTestSuite() { window_.reset(); }

  void SetUp() override {
    if (window_) return;
    if (std::getenv("FURROW_NO_XVFB")) GTEST_SKIP() << "no display and Xvfb is missing";
    FAIL() << "no display for the window (run under Xvfb)";
  }

  std::pair<int, int> ground_beside_a_post(int quality, bool leapt = false);

  // Opens `scene` as the only scene of a fresh game process, past the launch's start-up check
  // (which would put the health notice in its place), and runs two frames in the window.
  static void open(Runtime& rt, const std::string& scene) {
    window_->attach(rt, false);
    for (const std::string& name : {std::string("health"), scene}) {
      rt.load_scene(name);
      rt.load_pending_scene();
    }
    for (int i = 0; i < 2; ++i) {
      window_->pump();
      rt.frame(1.0 / 60);
    }
  }

  static std::unique_ptr<GameWindow> window_;
};

std::unique_ptr<GameWindow> InWindow::window_;

class SceneFrame : public InWindow, public ::testing::WithParamInterface<std::string> {};

TEST_P(SceneFrame, DrawsAPictureWithEveryVisibleLabel) {
  Runtime rt(make_memory_store(), FURROW_ASSET_DIR, install_engine);
  game::MainMenu::levelNo = 2;  // the gameplay scene shows a mission with its HUD
  open(rt, GetParam());
  ASSERT_EQ(rt.scene_name(), GetParam());
  window_->paint();
  Picture picture = window_->window().read_pixels();
  std::vector<std::string> drawn = window_->painter().drawn_texts();
  std::multiset<std::string> expected = visible_labels(rt);
  window_->present();
  window_->detach();

  EXPECT_EQ(picture.size, window_->window().size());
  EXPECT_GT(distinct_colours(picture), 12u) << GetParam() << " looks blank";
  std::multiset<std::string> painted(drawn.begin(), drawn.end());
  for (const std::string& text : expected) {
    EXPECT_GE(painted.count(text), expected.count(text))
        << GetParam() << ": \"" << text << "\" was not drawn";
  }
}

INSTANTIATE_TEST_SUITE_P(GameScenes, SceneFrame, ::testing::ValuesIn(scene_names()),
                         [](const auto& info) { return info.param; });

// The canvas controls a player sees: buttons, toggles and labels with text, on active canvases
// and not hidden by a modal panel, with their rectangles in pixels.
struct Control {
  const GameObject* object;
  Rect pixels;
};

std::vector<Control> visible_controls(const Runtime& rt) {
  const glm::vec2 screen(rt.screen_size());
  const ModalCover cover = modal_cover(rt);
  std::vector<Control> controls;
  for (const GameObject* object : painting_order(rt)) {
    const auto* transform = object->get<RectTransform>();
    const auto* label = object->get<Label>();
    const bool shown_label = label && label->drawn() && !label->text().empty();
    if (!transform || cover.hides(*object) || !(object->get<Selectable>() || shown_label)) continue;
    const Rect r = transform->screen_rect();
    controls.push_back(
        {object, {r.x * screen.x, r.y * screen.y, r.width * screen.x, r.height * screen.y}});
  }
  return controls;
}

bool is_ancestor(const GameObject& up, const GameObject& object) {
  for (const GameObject* at = object.parent().try_get(); at; at = at->parent().try_get()) {
    if (at == &up) return true;
  }
  return false;
}

float overlap_area(const Rect& a, const Rect& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// A control without text of its own that holds the other wholly in its rectangle is its backdrop
// (a card under the lock laid over it, a panel under its buttons).
bool is_backdrop(const Control& under, const Control& over) {
  const auto* label = under.object->get<Label>();
  if (label && !label->text().empty()) return false;
  const Rect& u = under.pixels;
  const Rect& o = over.pixels;
  return o.x >= u.x - 1 && o.y >= u.y - 1 && o.x + o.width <= u.x + u.width + 1 &&
         o.y + o.height <= u.y + u.height + 1;
}

bool inside(const Rect& r, glm::vec2 screen) {
  return r.x >= -1 && r.y >= -1 && r.x + r.width <= screen.x + 1 && r.y + r.height <= screen.y + 1;
}

struct Shape {
  const char* name;
  glm::ivec2 size;
};

// The interface languages a player can choose.
const char* const languages[] = {game::LocalizationManager::chinese,
                                 game::LocalizationManager::english};

using LayoutCase = std::tuple<std::string, Shape, const char*>;

class SceneLayout : public InWindow, public ::testing::WithParamInterface<LayoutCase> {};

// The scenes as they open, and their other pages and states ("scene#page"): the objects of each
// page to show and to hide.
struct Page {
  const char* name;
  std::vector<std::string> show, hide;
};
const Page pages[] = {{"MainMenu#garage", {"tractorSelection"}, {"Menu"}},
                      {"MainMenu#missions", {"Levels"}, {"Menu"}},
                      {"MainMenu#routes", {"PublisherLevels"}, {"Menu"}},
                      {"LegacyMenu#main", {"MainPage"}, {"LoadingScreen"}},
                      {"LegacyMenu#missions", {"MissionPage"}, {"LoadingScreen"}},
                      // working the field: crossing a side gate shows the start button again
                      {"GamePlay#field_work", {"CultivateButton", "WorkControls"}, {}}};

std::vector<std::string> scenes_and_pages() {
  std::vector<std::string> all = scene_names();
  for (const Page& page : pages) all.push_back(page.name);
  return all;
}

void set_active_by_name(Runtime& rt, const std::string& name, bool active) {
  rt.for_each_object([&](GameObject& object) {
    if (object.name() == name) object.set_active(active);
  });
}

// The smallest text a player reads without effort: 14 pixels on a screen whose layout is drawn at
// its own size (720 pixels on the shorter side of a phone), scaled with the layout.
constexpr float smallest_text_pixels = 14;

// An inset view framed on the canvas (the map) and its frame, as the player sees them.
struct FramedView {
  std::string path;
  Rect frame;
  glm::vec4 viewport;
};

std::vector<FramedView> framed_views(const Runtime& rt, glm::vec2 screen) {
  std::vector<FramedView> views;
  for (const Behaviour* b : rt.behaviours_of("ViewFrame")) {
    if (!b->is_active_and_enabled()) continue;
    const auto* frame = static_cast<const ViewFrame*>(b);
    const Camera* camera = frame->camera_view();
    if (!camera) {
      ADD_FAILURE() << frame->owner().path() << " frames no camera";
      continue;
    }
    views.push_back({frame->owner().path(), frame->viewport(), camera->viewport_on(screen)});
  }
  return views;
}

// On each screen shape and in each language the controls a player sees lie on the screen, none
// on another (but a control on its own parent or backdrop), every text fits its rectangle and is
// drawn no smaller than the smallest readable size, and a framed view (the map) draws square
// exactly in its frame.
TEST_P(SceneLayout, ControlsDoNotOverlapAndTextsFitAndRead) {
  const auto& [case_name, shape, language] = GetParam();
  const std::string scene = case_name.substr(0, case_name.find('#'));
  window_->window().resize(shape.size);
  Runtime rt(make_memory_store(), FURROW_ASSET_DIR, install_engine);
  game::MainMenu::levelNo = 2;
  open(rt, scene);
  game::LocalizationManager::GetInstance().setLang(language);
  window_->pump();
  rt.frame(1.0 / 60);
  for (const Page& page : pages) {
    if (case_name != page.name) continue;
    for (const std::string& name : page.show) set_active_by_name(rt, name, true);
    for (const std::string& name : page.hide) set_active_by_name(rt, name, false);
    window_->pump();
    rt.frame(1.0 / 60);
  }
  window_->paint();
  const std::vector<Control> controls = visible_controls(rt);
  const auto fits = window_->painter().text_fits();
  window_->present();
  const glm::vec2 screen(rt.screen_size());
  const std::vector<FramedView> views = framed_views(rt, screen);
  window_->detach();
  window_->window().resize({1280, 720});

  const std::string where = case_name + " (" + shape.name + ", " + language + ")";
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const Control& a = controls[i];
    EXPECT_TRUE(inside(a.pixels, screen)) << where << ": " << a.object->path() << " runs off";
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const Control& b = controls[j];
      if (is_ancestor(*a.object, *b.object) || is_ancestor(*b.object, *a.object)) continue;
      if (is_backdrop(a, b) || is_backdrop(b, a)) continue;
      EXPECT_LE(overlap_area(a.pixels, b.pixels), 1.0f)
          << where << ": " << a.object->path() << " overlaps " << b.object->path();
    }
  }
  const float smallest = smallest_text_pixels * layout_scale(screen);
  for (const auto& fit : fits) {
    EXPECT_TRUE(fit.fits) << where << ": \"" << fit.text << "\" does not fit its rectangle";
    EXPECT_GE(fit.pixels, smallest - 0.01f)
        << where << ": \"" << fit.text << "\" is drawn " << fit.pixels << " px high";
  }
  for (const FramedView& view : views) {
    const Rect& f = view.frame;
    EXPECT_NEAR(f.width * screen.x, f.height * screen.y, 1.5f)
        << where << ": " << view.path << " is not square";
    EXPECT_EQ(glm::vec4(f.x, f.y, f.width, f.height), view.viewport)
        << where << ": the view is not drawn in " << view.path;
  }
}

// 16:9 and 9:16, then the squarest and the longest phone screens, in both orientations, and a
// long phone at its full resolution.
const Shape screen_shapes[] = {{"landscape", {1280, 720}}, {"portrait", {720, 1280}},
                               {"4_3", {1024, 768}},       {"3_4", {768, 1024}},
                               {"21_9", {1680, 720}},      {"9_21", {720, 1680}},
                               {"20_9", {2400, 1080}},     {"9_20", {1080, 2400}}};

std::string layout_case_name(const ::testing::TestParamInfo<LayoutCase>& info) {
  std::string name =
      std::get<0>(info.param) + "_" + std::get<1>(info.param).name + "_" + std::get<2>(info.param);
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(GameScenes, SceneLayout,
                         ::testing::Combine(::testing::ValuesIn(scenes_and_pages()),
                                            ::testing::ValuesIn(screen_shapes),
                                            ::testing::ValuesIn(languages)),
                         layout_case_name);

// Renderers that share a mesh and material are drawn in one instanced batch, and the matrices
// of pieces that did not move are kept: only a moved piece is computed and sent again. A layer
// the camera hides is not drawn.
TEST_F(InWindow, IdenticalPiecesShareOneBatchAndUnmovedOnesAreNotRecomputed) {
  Runtime rt(make_memory_store(), FURROW_ASSET_DIR, install_engine);
  window_->attach(rt, false);
  ObjectRef eye = rt.create_object("Eye");
  eye->set_position({0, 5, -20});
  rt.add_component<Camera>(*eye);
  auto soil = std::make_shared<Material>();
  std::vector<ObjectRef> pieces;
  for (int i = 0; i < 100; ++i) {
    ObjectRef piece = rt.create_object("Piece");
    piece->set_position({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
    auto& renderer = rt.add_component<MeshRenderer>(*piece);
    renderer.set_material(soil);
    pieces.push_back(piece);
  }
  ObjectRef ball = rt.create_object("Ball");
  rt.add_component<MeshRenderer>(*ball).set_mesh(MeshKind::sphere);

  ObjectRef hidden = rt.create_object("Underwater");
  hidden->set_layer(rt.layers().index("Water"));
  rt.add_component<MeshRenderer>(*hidden);
  eye->require<Camera>().set_hidden_layers({"Water"});

  rt.frame(1.0 / 60);
  GlFrameStats first = window_->renderer()->stats();
  pieces[7]->set_position({3, 1, 30});
  rt.frame(1.0 / 60);
  GlFrameStats moved = window_->renderer()->stats();
  rt.frame(1.0 / 60);
  GlFrameStats still = window_->renderer()->stats();
  window_->detach();

  EXPECT_EQ(first.renderers, 101u);
  EXPECT_EQ(first.batches, 2u);
  EXPECT_EQ(first.matrices_recomputed, 101u);
  EXPECT_EQ(moved.matrices_recomputed, 1u);
  // Only the boxes' batch changed: sent again for the shadow map and for the screen.
  EXPECT_EQ(moved.uploads, 2u);
  EXPECT_EQ(still.matrices_recomputed, 0u);
  EXPECT_EQ(still.uploads, 0u);
}

// Thin pieces laid on the same ground again are drawn once; spread out, each is drawn.
TEST_F(InWindow, ThinPiecesLaidOnOneAnotherAreDrawnOnce) {
  Runtime rt(make_memory_store(), FURROW_ASSET_DIR, install_engine);
  window_->attach(rt, false);
  ObjectRef eye = rt.create_object("Eye");
  eye->set_position({0, 5, -20});
  rt.add_component<Camera>(*eye);
  auto soil = std::make_shared<Material>();
  std::vector<ObjectRef> pieces;
  for (int i = 0; i < 50; ++i) {
    ObjectRef piece = rt.create_object("Piece");
    piece->set_local_scale({1.6f, 0.05f, 0.8f});
    piece->set_position({0.01f * static_cast<float>(i % 5), 0, 0});
    rt.add_component<MeshRenderer>(*piece).set_material(soil);
    pieces.push_back(piece);
  }
  rt.frame(1.0 / 60);
  std::size_t stacked = window_->renderer()->stats().pieces_drawn;
  for (int i = 0; i < 50; ++i) {
    pieces[i]->set_position(
        {2.0f * static_cast<float>(i % 10) - 9, 0, 2.0f * static_cast<float>(i / 10)});
  }
  rt.frame(1.0 / 60);
  std::size_t spread = window_->renderer()->stats().pieces_drawn;
  window_->detach();
  EXPECT_EQ(stacked, 1u);
  EXPECT_EQ(spread, 50u);
}

// Thin pieces of soil (some laid on one another), a cart with a wheel below it and a blip that
// only the radar shows, seen by the screen's camera and by a radar inset.
struct KeptScene {
  std::vector<ObjectRef> pieces;
  ObjectRef cart;
  MaterialRef soil = std::make_shared<Material>();
  MaterialRef paint = std::make_shared<Material>();

  void lay(Runtime& rt, glm::vec3 at) {
    ObjectRef piece = rt.create_object("Piece");
    piece->set_local_scale({0.8f, 0.05f, 0.4f});
    piece->set_position(at);
    rt.add_component<MeshRenderer>(*piece).set_material(soil);
    pieces.push_back(piece);
  }

  explicit KeptScene(Runtime& rt) {
    soil->color = {0.45f, 0.3f, 0.2f, 1};
    paint->color = {0.9f, 0.1f, 0.1f, 1};
    ObjectRef eye = rt.create_object("Eye");
    eye->set_position({0, 6, -8});
    eye->set_rotation(euler_degrees({30, 0, 0}));
    rt.add_component<Camera>(*eye).set_hidden_layers({"Radar"});
    ObjectRef radar = rt.create_object("RadarEye");
    radar->set_position({0, 40, 4});
    radar->set_rotation(euler_degrees({90, 0, 0}));
    auto& view = rt.add_component<Camera>(*radar);
    view.set_shown_layers({"Radar"});
    view.set_viewport({0.75f, 0.05f, 0.2f, 0.3f});
    for (int i = 0; i < 40; ++i) {
      glm::vec3 at{0.9f * static_cast<float>(i % 8) - 3.5f, 0, 1.1f * static_cast<float>(i / 8)};
      lay(rt, at);
      if (i % 5 == 0) lay(rt, at + glm::vec3(0.02f, 0, 0));  // worked over twice
    }
    cart = rt.create_object("Cart");
    cart->set_position({-2, 0.5f, 3});
    rt.add_component<MeshRenderer>(*cart).set_material(paint);
    ObjectRef wheel = rt.create_object("Wheel", cart);
    wheel->set_local_position({1, 0, 0});
    rt.add_component<MeshRenderer>(*wheel).set_mesh(MeshKind::sphere);
    ObjectRef blip = rt.create_object("Blip");
    blip->set_position({0, 0, 4});
    blip->set_local_scale(glm::vec3(3));
    blip->set_layer(rt.layers().index("Radar"));
    rt.add_component<MeshRenderer>(*blip).set_material(paint);
  }
};

// The renderer keeps what it gathered from frame to frame and takes in only what changed: after
// each kind of change it draws the very picture that a new renderer, gathering afresh, draws.
TEST_F(InWindow, AKeptGatheringDrawsWhatAFreshOneDraws) {
  struct Change {
    const char* what;
    std::function<void(Runtime&, KeptScene&)> apply;
  };
  const Change changes[] = {
      {"nothing", [](Runtime&, KeptScene&) {}},
      {"pieces laid",
       [](Runtime& rt, KeptScene& s) {
         for (int i = 0; i < 12; ++i) s.lay(rt, {0.45f * static_cast<float>(i) - 2.5f, 0, 2.2f});
       }},
      {"a piece moved",
       [](Runtime&, KeptScene& s) {
         s.pieces[5]->set_position({2, 0, 4.5f});
       }},
      {"the first piece moved",
       [](Runtime&, KeptScene& s) {
         s.pieces[0]->set_position({-3, 0, 6});
       }},
      {"the cart moved",
       [](Runtime&, KeptScene& s) {
         s.cart->set_position({1, 0.5f, 6});
       }},
      {"a piece recoloured",
       [](Runtime&, KeptScene& s) { s.pieces[7]->require<MeshRenderer>().set_material(s.paint); }},
      {"a piece on the radar's layer",
       [](Runtime& rt, KeptScene& s) { s.pieces[8]->set_layer(rt.layers().index("Radar")); }},
      {"a piece switched off",
       [](Runtime&, KeptScene& s) { s.pieces[9]->require<MeshRenderer>().set_enabled(false); }},
      {"a piece destroyed", [](Runtime& rt, KeptScene& s) { rt.destroy(s.pieces[10]); }},
      {"a piece put on the cart", [](Runtime&, KeptScene& s) { s.pieces[11]->set_parent(s.cart); }},
  };
  for (const Change& change : changes) {
    Runtime rt(make_memory_store(), FURROW_ASSET_DIR, install_engine);
    window_->attach(rt, false);
    KeptScene scene(rt);
    auto show = [&] {
      rt.frame(1.0 / 60);
      window_->paint();
      return std::pair(window_->window().read_pixels(), window_->renderer()->stats());
    };
    // Three frames, so that the screen's and the radar's gatherings are both kept; after the
    // change the radar's next picture is drawn a half in each of two frames and shown in the
    // third, as a new renderer's first frame shows a whole one.
    for (int i = 0; i < 3; ++i) show();
    change.apply(rt, scene);
    show();
    show();
    const auto [kept, kept_stats] = show();
    window_->attach(rt, false);
    const auto [fresh, fresh_stats] = show();
    window_->detach();
    EXPECT_GT(fresh_stats.pieces_drawn, 20u) << change.what;
    EXPECT_EQ(kept_stats.pieces_drawn, fresh_stats.pieces_drawn) << change.what;
    EXPECT_EQ(kept_stats.renderers, fresh_stats.renderers) << change.what;
    EXPECT_TRUE(kept.rgb == fresh.rgb) << change.what << ": the pictures differ";
  }
}

// Pieces out of the camera's view are not sent: behind it, far to its side, past its far plane.
TEST_F(InWindow, PiecesOutOfViewAreNotDrawn) {
  Runtime rt(make_memory_store(), FURROW_ASSET_DIR, install_engine);
  window_->attach(rt, false);
  ObjectRef eye = rt.create_object("Eye");
  eye->set_position({0, 2, -10});
  rt.add_component<Camera>(*eye);
  const glm::vec3 places[] = {{0, 0, 0}, {3, 0, 5}, {0, 0, -30}, {400, 0, 0}, {0, 0, 5000}};
  for (glm::vec3 at : places) {
    ObjectRef piece = rt.create_object("Piece");
    piece->set_position(at);
    rt.add_component<MeshRenderer>(*piece);
  }
  rt.frame(1.0 / 60);
  GlFrameStats stats = window_->renderer()->stats();
  window_->detach();
  EXPECT_EQ(stats.renderers, 5u);
  EXPECT_EQ(stats.pieces_drawn, 2u);
}

// What lies on a floor is drawn before the floor, which the depth test then spares those pixels:
// over a ground plane lie a road (a flat box) and a field (a terrain), and every pixel of the
// picture is shaded once.
TEST_F(InWindow, AFloorIsNotShadedUnderWhatLiesOnIt) {
  if (asked_api() == GlApi::gles30) GTEST_SKIP() << "GLES 3.0 counts no samples";
  Runtime rt(make_memory_store(), FURROW_TEST_DIR "/assets", install_engine);
  rt.system<Platform>().set_quality_level(1);  // no shadow map, whose depths would count too
  window_->attach(rt, false);
  rt.awaken(build_scene_file(rt, FURROW_TEST_DIR "/assets/scenes/render_floors.json"));
  rt.frame(1.0 / 60);
  GLuint query = 0;
  glGenQueries(1, &query);
  glBeginQuery(GL_SAMPLES_PASSED, query);
  rt.frame(1.0 / 60);
  glEndQuery(GL_SAMPLES_PASSED);
  GLuint shaded = 0;
  glGetQueryObjectuiv(query, GL_QUERY_RESULT, &shaded);
  glDeleteQueries(1, &query);
  const GlFrameStats stats = window_->renderer()->stats();
  const glm::ivec2 size = window_->window().size();
  window_->detach();
  EXPECT_EQ(stats.pieces_drawn, 2u);
  EXPECT_EQ(shaded, static_cast<GLuint>(size.x * size.y));
}

// Only a material with a bump map ripples, and its ripple moves with the map's offset.
TEST_F(InWindow, ABumpMapRipplesTheSurface) {
  Runtime rt(make_memory_store(), FURROW_ASSET_DIR, install_engine);
  window_->attach(rt, false);
  auto water = std::make_shared<Material>();
  water->color = {0.5f, 0.7f, 1, 1};
  ObjectRef pond = rt.create_object("Pond");
  pond->set_local_scale({4, 1, 4});
  auto& surface = rt.add_component<MeshRenderer>(*pond);
  surface.set_mesh(MeshKind::plane);
  surface.set_material(water);
  ObjectRef eye = rt.create_object("Eye");
  eye->set_position({0, 3, -0.01f});
  eye->set_rotation(glm::quatLookAt(glm::vec3(0, 1, 0.003f), glm::vec3(0, 1, 0)));
  rt.add_component<Camera>(*eye);
  auto shoot = [&] {
    rt.frame(1.0 / 60);
    window_->paint();
    return window_->window().read_pixels();
  };
  const Picture flat = shoot();
  water->set_texture_offset("_BumpMap", {0, 0});
  const Picture rippled = shoot();
  water->set_texture_offset("_BumpMap", {0.1f, 0.1f});
  const Picture moved = shoot();
  window_->detach();
  EXPECT_GT(distinct_colours(rippled), distinct_colours(flat) + 4)
      << "the bump map does not ripple the surface: " << distinct_colours(flat) << " "
      << distinct_colours(rippled);
  EXPECT_TRUE(moved.rgb != rippled.rgb) << "the ripple does not move";
}

// Every material of the game draws with its picture: each file reads, and no texture fails.
TEST_F(InWindow, EveryMaterialDrawsWithItsPicture) {
  Runtime rt(make_memory_store(), FURROW_ASSET_DIR, install_engine);
  window_->attach(rt, false);
  ObjectRef eye = rt.create_object("Eye");
  eye->set_position({0, 2, -12});
  rt.add_component<Camera>(*eye);
  int count = 0;
  for (const auto& file :
       std::filesystem::directory_iterator(std::filesystem::path(FURROW_ASSET_DIR) / "materials")) {
    ObjectRef piece = rt.create_object(file.path().stem().string());
    piece->set_position(
        {static_cast<float>(count % 8) * 1.5f - 5, static_cast<float>(count / 8), 0});
    rt.add_component<MeshRenderer>(*piece).set_material(
        rt.assets().material(file.path().stem().string()));
    ++count;
  }
  log().clear();
  rt.frame(1.0 / 60);
  window_->paint();
  Picture picture = window_->window().read_pixels();
  std::size_t drawn = window_->renderer()->stats().renderers;
  window_->detach();
  EXPECT_EQ(drawn, static_cast<std::size_t>(count));
  for (const LogLine& line : log().lines()) ADD_FAILURE() << line.text;
  EXPECT_GT(distinct_colours(picture), 12u);
}

// An inset camera (a radar) draws only its layers into its own corner of the screen, over the
// screen's camera, which leaves that layer out.
TEST_F(InWindow, AnInsetViewDrawsItsLayersInItsCorner) {
  Runtime rt(make_memory_store(), FURROW_ASSET_DIR, install_engine);
  window_->attach(rt, false);
  auto paint = [&](const char* name, glm::vec3 at, glm::vec4 colour, const char* layer,
                   float size = 40) {
    ObjectRef made = rt.create_object(name);
    made->set_position(at);
    made->set_local_scale(glm::vec3(size));
    made->set_layer(rt.layers().index(layer));
    auto material = std::make_shared<Material>();
    material->color = colour;
    rt.add_component<MeshRenderer>(*made).set_material(material);
  };
  paint("Wall", {0, 0, 30}, {1, 0, 0, 1}, "Default");  // red, ahead of the screen's camera
  paint("Blip", {0, 150, 0}, {0, 0, 1, 1}, "Radar");   // blue, under the radar's camera
  // Green, small, over the blue one's middle: each of the radar's halves holds one of the two.
  paint("SmallBlip", {0, 175, 0}, {0, 1, 0, 1}, "Radar", 8);
  ObjectRef eye = rt.create_object("Eye");
  rt.add_component<Camera>(*eye).set_hidden_layers({"Radar"});
  ObjectRef radar = rt.create_object("RadarEye");
  radar->set_position({0, 200, 0});
  radar->set_rotation(euler_degrees({90, 0, 0}));  // looking straight down
  auto& view = rt.add_component<Camera>(*radar);
  view.set_shown_layers({"Radar"});
  view.set_viewport({0.75f, 0.05f, 0.2f, 0.3f});
  // The inset is drawn whole in its first frame, then a half each frame, its last whole picture
  // shown meanwhile: a picture is finished every other frame and shown from the next.
  std::vector<std::pair<Picture, GlFrameStats>> frames;
  for (int i = 0; i < 4; ++i) {
    rt.frame(1.0 / 60);
    window_->paint();
    frames.emplace_back(window_->window().read_pixels(), window_->renderer()->stats());
  }
  window_->detach();

  auto pixel = [](const Picture& picture, float x, float y) {  // fractions from the top left
    int column = static_cast<int>(x * static_cast<float>(picture.size.x));
    int row = static_cast<int>(y * static_cast<float>(picture.size.y));
    std::size_t at = (static_cast<std::size_t>(row) * picture.size.x + column) * 3;
    return glm::ivec3(picture.rgb[at], picture.rgb[at + 1], picture.rgb[at + 2]);
  };
  const std::size_t redrawn[] = {1, 0, 1, 0};
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const auto& [picture, stats] = frames[i];
    EXPECT_EQ(stats.insets, 1u) << "frame " << i;
    EXPECT_EQ(stats.insets_redrawn, redrawn[i]) << "frame " << i;
    glm::ivec3 screen = pixel(picture, 0.4f, 0.5f);
    glm::ivec3 inset = pixel(picture, 0.92f, 0.2f);
    glm::ivec3 inset_middle = pixel(picture, 0.85f, 0.2f);
    EXPECT_GT(screen.x, screen.z + 60) << "the screen's camera sees the red wall, frame " << i;
    EXPECT_GT(inset.z, inset.x + 60) << "the radar sees its blue blip, frame " << i;
    EXPECT_GT(inset_middle.y, inset_middle.z + 60) << "the radar sees its green blip, frame " << i;
  }
}

// A terrain's alpha map goes to the GPU when it is first drawn and again only after the game
// repaints it, and the repaint shows.
TEST_F(InWindow, ARepaintedTerrainIsSentAgainAndShows) {
  Runtime rt(make_memory_store(), FURROW_TEST_DIR "/assets", install_engine);
  window_->attach(rt, false);
  rt.awaken(build_scene_file(rt, FURROW_TEST_DIR "/assets/scenes/render_field.json"));
  auto shoot = [&] {
    rt.frame(1.0 / 60);
    window_->paint();
    return std::pair(window_->window().read_pixels(), window_->renderer()->stats().terrain_uploads);
  };
  auto [before, first_uploads] = shoot();
  auto [unchanged, quiet_uploads] = shoot();
  auto& field = rt.find("Field")->require<Terrain>();
  field.edit_alphamaps([](AlphaBlock& map) {
    for (int y = 0; y < map.height; ++y) {
      for (int x = 0; x < map.width; ++x) {
        for (int layer = 0; layer < map.layers; ++layer) map.at(x, y, layer) = layer == 1 ? 1 : 0;
      }
    }
  });
  auto [after, repaint_uploads] = shoot();
  window_->detach();
  EXPECT_GE(first_uploads, 1u);
  EXPECT_EQ(quiet_uploads, 0u);
  EXPECT_EQ(repaint_uploads, 1u);
  EXPECT_EQ(unchanged.rgb, before.rgb);
  EXPECT_NE(after.rgb, before.rgb) << "the repainted field looks the same";
}

// The ground is drawn in chunks, each shaded with only the layers it shows, by their weights.
// The field's layers 0 and 2 are the same grass: scattered over with texels of layer 2, it must
// look as it does all in layer 0 (a layer weighed by the wrong channel would draw dark spots).
TEST_F(InWindow, EachChunkOfTheGroundBlendsItsLayersByTheirWeights) {
  Runtime rt(make_memory_store(), FURROW_TEST_DIR "/assets", install_engine);
  window_->attach(rt, false);
  rt.awaken(build_scene_file(rt, FURROW_TEST_DIR "/assets/scenes/render_field.json"));
  auto& field = rt.find("Field")->require<Terrain>();
  auto paint = [&](const std::function<int(int x, int y)>& layer_at) {
    field.edit_alphamaps([&](AlphaBlock& map) {
      for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
          for (int layer = 0; layer < map.layers; ++layer)
            map.at(x, y, layer) = layer == layer_at(x, y) ? 1 : 0;
        }
      }
    });
    rt.frame(1.0 / 60);
    window_->paint();
    return window_->window().read_pixels();
  };
  const Picture grass = paint([](int, int) { return 0; });
  const Picture scattered = paint([](int x, int y) { return (x * 13 + y * 7) % 11 == 0 ? 2 : 0; });
  const Picture soil = paint([](int, int) { return 1; });
  window_->detach();
  ASSERT_EQ(grass.rgb.size(), scattered.rgb.size());
  int worst = 0;
  for (std::size_t i = 0; i < grass.rgb.size(); ++i)
    worst = std::max(worst, std::abs(grass.rgb[i] - scattered.rgb[i]));
  EXPECT_LE(worst, 2) << "the scattered grass looks different";
  EXPECT_NE(soil.rgb, grass.rgb) << "the field is not in the picture";
}

// The screen effects show only while on: glow draws the scene again with its bright parts
// spread, and reflection brightens the upward ground with the sky.
TEST_F(InWindow, ScreenEffectsChangeThePictureOnlyWhileOn) {
  Runtime rt(make_memory_store(), FURROW_TEST_DIR "/assets", install_engine);
  window_->attach(rt, false);
  rt.awaken(build_scene_file(rt, FURROW_TEST_DIR "/assets/scenes/render_effects.json"));
  auto shoot = [&] {
    rt.frame(1.0 / 60);
    window_->paint();
    return std::pair(window_->window().read_pixels(), window_->renderer()->stats().glow_passes);
  };
  auto effect = [&](const char* name) -> Behaviour& {
    return *static_cast<Behaviour*>(rt.find(name)->components().front().get());
  };
  auto [plain, plain_glow] = shoot();
  rt.set_enabled(effect("Glow"), true);
  auto [glowing, glow_passes] = shoot();
  rt.set_enabled(effect("Glow"), false);
  rt.set_enabled(effect("Reflection"), true);
  auto [reflecting, reflect_glow] = shoot();
  rt.set_enabled(effect("Reflection"), false);
  auto [plain_again, again_glow] = shoot();
  window_->detach();

  EXPECT_EQ(plain_glow, 0u);
  EXPECT_EQ(glow_passes, 1u);
  EXPECT_EQ(reflect_glow, 0u);
  EXPECT_NE(glowing.rgb, plain.rgb);
  EXPECT_NE(reflecting.rgb, plain.rgb);
  EXPECT_EQ(plain_again.rgb, plain.rgb);
}

// Wherever a bright block stands, and however far it moved since the last frame, its glow shows
// just outside each of its sides.
TEST_F(InWindow, TheGlowShowsAroundABrightBlockWhereverItStands) {
  Runtime rt(make_memory_store(), FURROW_TEST_DIR "/assets", install_engine);
  window_->attach(rt, false);
  rt.awaken(build_scene_file(rt, FURROW_TEST_DIR "/assets/scenes/render_effects.json"));
  auto white = std::make_shared<Material>();
  white->color = {4, 4, 4, 1};  // white on every side, even the one away from the sun
  GameObject& block = *rt.find("Block");
  block.require<MeshRenderer>().set_material(white);
  Behaviour& glow = *static_cast<Behaviour*>(rt.find("Glow")->components().front().get());
  const Camera& camera = rt.find("Eye")->require<Camera>();
  auto shoot = [&](bool glowing) {
    rt.set_enabled(glow, glowing);
    rt.frame(1.0 / 60);
    window_->paint();
    return window_->window().read_pixels();
  };
  // Sides far apart in turn, each step not a whole number of tiles.
  for (float x : {-3.1f, 2.7f, -1.9f, 1.3f, -0.6f, 0.2f}) {
    block.set_position({x, 1, 0});
    const Picture plain = shoot(false);
    const Picture glowing = shoot(true);
    const glm::vec2 size = plain.size;
    const glm::mat4 view_projection =
        camera.projection_matrix(size.x / size.y) * camera.view_matrix();
    glm::vec2 low(size), high(0);  // the block's outline on the picture, rows from the top
    for (int corner = 0; corner < 8; ++corner) {
      glm::vec3 at =
          block.position() + (glm::vec3(corner & 1, corner >> 1 & 1, corner >> 2) - 0.5f);
      glm::vec4 clip = view_projection * glm::vec4(at, 1);
      glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * size;
      pixel.y = size.y - 1 - pixel.y;
      low = glm::min(low, pixel);
      high = glm::max(high, pixel);
    }
    auto brightness = [](const Picture& picture, glm::vec2 at) {
      auto index =
          (static_cast<std::size_t>(at.y) * picture.size.x + static_cast<std::size_t>(at.x)) * 3;
      return picture.rgb[index] + picture.rgb[index + 1] + picture.rgb[index + 2];
    };
    const glm::vec2 middle = (low + high) * 0.5f;
    const float out = 4;
    for (glm::vec2 beside : {glm::vec2(low.x - out, middle.y), glm::vec2(high.x + out, middle.y),
                             glm::vec2(middle.x, low.y - out), glm::vec2(middle.x, high.y + out)}) {
      EXPECT_GT(brightness(glowing, beside), brightness(plain, beside) + 6)
          << "no glow at " << beside.x << ", " << beside.y << " beside the block at x " << x;
    }
  }
  window_->detach();
}

// The field is the terrain itself: once its soil is worked, the player sees it. Mission 2 starts
// at the field gate with the field ahead; repainting the field's soil to worked soil changes a
// large part of the picture.
TEST_F(InWindow, TheWorkedFieldLooksDifferentFromTheUnworkedOne) {
  Runtime rt(make_memory_store(), FURROW_ASSET_DIR, install_engine);
  game::MainMenu::levelNo = 2;
  open(rt, "GamePlay");
  auto shoot = [&] {
    window_->paint();
    Picture picture = window_->window().read_pixels();
    window_->present();
    return picture;
  };
  const Picture unworked = shoot();
  auto* field = static_cast<Terrain*>(rt.behaviours_of("Terrain").at(0));
  game::TerrainTextureChanger::UpdateTerrainTexture(*field, 1, 2);
  const Picture worked = shoot();
  window_->detach();

  ASSERT_EQ(worked.rgb.size(), unworked.rgb.size());
  std::size_t changed = 0;
  for (std::size_t i = 0; i + 2 < worked.rgb.size(); i += 3) {
    int difference = 0;
    for (std::size_t c = 0; c < 3; ++c) {
      difference = std::max(difference, std::abs(worked.rgb[i + c] - unworked.rgb[i + c]));
    }
    if (difference > 24) ++changed;
  }
  const std::size_t pixels = worked.rgb.size() / 3;
  EXPECT_GT(changed, pixels / 20) << "only " << changed << " of " << pixels << " pixels changed";
}

// The phone run's stand-in video covers the whole window with its countdown and close button.
TEST_F(InWindow, TheStandInVideoCoversTheWindow) {
  Runtime rt(make_memory_store(), FURROW_ASSET_DIR, install_engine);
  open(rt, "MainMenu");
  window_->video().start([] {});
  window_->paint();
  Picture picture = window_->window().read_pixels();
  window_->present();
  window_->video().back();
  window_->detach();
  if (const char* keep = std::getenv("FURROW_KEEP_PICTURES")) {
    write_png(picture, std::string(keep) + "/stand_in_video.png");
  }

  auto pixel = [&](float x, float y) {
    auto at = (static_cast<std::size_t>(y * static_cast<float>(picture.size.y - 1)) *
                   static_cast<std::size_t>(picture.size.x) +
               static_cast<std::size_t>(x * static_cast<float>(picture.size.x - 1))) *
              3;
    return glm::ivec3(picture.rgb[at], picture.rgb[at + 1], picture.rgb[at + 2]);
  };
  const glm::ivec3 backdrop{12, 16, 28};
  for (glm::vec2 corner :
       {glm::vec2{0.02f, 0.98f}, glm::vec2{0.98f, 0.98f}, glm::vec2{0.02f, 0.2f}}) {
    EXPECT_EQ(pixel(corner.x, corner.y), backdrop) << "the menu shows through";
  }
  const Rect& close = StandInVideo::close_button;
  EXPECT_NE(pixel(close.x + close.width * 0.3f, close.y + close.height * 0.5f), backdrop)
      << "no close button";
  EXPECT_GT(distinct_colours(picture), 3u) << "no countdown";
}

// The suite draws in the context it asked for: GLES 3.0 made by EGL, or desktop GL 3.3 core.
TEST_F(InWindow, DrawsInTheContextAskedFor) {
  const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (asked_api() == GlApi::gles30) {
    EXPECT_EQ(version.rfind("OpenGL ES 3.", 0), 0u) << version;
    EXPECT_NE(eglGetCurrentContext(), EGL_NO_CONTEXT) << "not made through EGL";
    EXPECT_EQ(eglQueryAPI(), static_cast<EGLenum>(EGL_OPENGL_ES_API));
    EXPECT_STREQ(glsl_preamble(),
                 "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n");
  } else {
    EXPECT_EQ(version.rfind("OpenGL ES", 0), std::string::npos) << version;
    EXPECT_STREQ(glsl_preamble(), "#version 330 core\n");
    int major = 0;
    int minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    EXPECT_GE(major * 10 + minor, 33) << version;
  }

  // A frame of the gameplay scene, then its 2D layer, without a GL error.
  while (glGetError() != GL_NO_ERROR) {
  }
  Runtime rt(make_memory_store(), FURROW_ASSET_DIR, install_engine);
  game::MainMenu::levelNo = 2;
  open(rt, "GamePlay");
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "drawing the scene";
  window_->paint();
  // Dear ImGui's back end, built for desktop GL, saves and restores the polygon mode, which GLES
  // lacks (one harmless error there); built for the phone, it leaves that out.
  if (asked_api() == GlApi::gl33_core) {
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "painting the canvases";
  }
  window_->present();
  window_->detach();
}

// Away from the window (focus lost) the game runs no frames, so its time stands still; a
// stand-in video covers it the same way until it ends; back, the game goes on where it was.
TEST_F(InWindow, AwayOrUnderAVideoTheGameRunsNoFrames) {
  Runtime rt(make_memory_store(), FURROW_ASSET_DIR, install_engine);
  open(rt, "MainMenu");
  auto focus = [&](SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    e.window.windowID = SDL_GetWindowID(window_->window().sdl());
    SDL_PushEvent(&e);
    window_->pump();
  };
  constexpr double step = 1.0 / 60;

  const double before = rt.time().scaled_now;
  focus(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_TRUE(window_->suspended());
  for (int i = 0; i < 30; ++i) EXPECT_EQ(window_->turn(rt, step), GameWindow::Turn::away);
  EXPECT_EQ(rt.time().scaled_now, before);
  focus(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(window_->turn(rt, step), GameWindow::Turn::frame);
  EXPECT_DOUBLE_EQ(rt.time().scaled_now, before + step);

  int watched = 0;
  window_->video().start([&] { ++watched; });
  const double under = rt.time().scaled_now;
  constexpr double video_step = 0.25;
  int video_turns = 0;
  while (window_->turn(rt, video_step) == GameWindow::Turn::video) ++video_turns;
  EXPECT_EQ(video_turns * video_step, StandInVideo::length_seconds);
  EXPECT_EQ(watched, 1);
  EXPECT_DOUBLE_EQ(rt.time().scaled_now, under + video_step) << "only the turn after the video";
  window_->detach();
}

// The models drawn in the window: every node of every model in the showcase scene draws, its
// textures and materials read without a complaint, and the picture holds their colours. With
// FURROW_SHOWCASE_PNG set, the picture is written there to look at.
TEST_F(InWindow, EveryModelDraws) {
  Runtime rt(make_memory_store(), FURROW_ASSET_DIR, install_engine);
  window_->attach(rt, false);
  log().clear();
  rt.awaken(build_scene_file(rt, FURROW_TEST_DIR "/assets/scenes/model_showcase.json"));
  std::size_t renderers = 0;
  rt.for_each_object([&](GameObject& o) { renderers += o.get<MeshRenderer>() ? 1 : 0; });
  for (int i = 0; i < 3; ++i) rt.frame(1.0 / 60);
  window_->paint();
  Picture picture = window_->window().read_pixels();
  GlFrameStats stats = window_->renderer()->stats();
  if (const char* file = std::getenv("FURROW_SHOWCASE_PNG")) write_png(picture, file);
  window_->detach();
  EXPECT_EQ(stats.renderers, renderers);
  EXPECT_GT(renderers, 60u);
  for (const LogLine& line : log().lines()) ADD_FAILURE() << line.text;
  EXPECT_GT(distinct_colours(picture), 40u);
}

// Back faces are culled, so each shape must show its outside: seen head-on, with the sun behind
// the camera, the middle of the screen is the shape's sunlit face, not its unlit inside (culled
// the wrong way round) nor the sky. A plane is one face and shows from beneath too.
TEST_F(InWindow, EachShapeShowsItsSunlitOutside) {
  struct Case {
    const char* name;
    MeshKind mesh;
    glm::vec3 eye;  // looking at the origin
  };
  const Case cases[] = {
      {"box", MeshKind::box, {0, 0, -3}},
      {"cylinder", MeshKind::cylinder, {0, 0, -3}},
      {"sphere", MeshKind::sphere, {0, 0, -3}},
      {"capsule", MeshKind::capsule, {0, 0, -3}},
      {"plane from above", MeshKind::plane, {0, 3, -0.01f}},
      {"plane from beneath", MeshKind::plane, {0, -3, -0.01f}},
  };
  for (const Case& c : cases) {
    Runtime rt(make_memory_store(), FURROW_ASSET_DIR, install_engine);
    window_->attach(rt, false);
    ObjectRef shape = rt.create_object("Shape");
    rt.add_component<MeshRenderer>(*shape).set_mesh(c.mesh);
    ObjectRef eye = rt.create_object("Eye");
    eye->set_position(c.eye);
    eye->set_rotation(glm::quatLookAt(glm::normalize(c.eye), glm::vec3(0, 1, 0)));
    rt.add_component<Camera>(*eye);
    rt.frame(1.0 / 60);
    window_->paint();
    Picture picture = window_->window().read_pixels();
    window_->detach();
    std::size_t at = (static_cast<std::size_t>(picture.size.y / 2) * picture.size.x +
                      static_cast<std::size_t>(picture.size.x / 2)) *
                     3;
    glm::ivec3 middle(picture.rgb[at], picture.rgb[at + 1], picture.rgb[at + 2]);
    EXPECT_GT(middle.x + middle.y + middle.z, 270)
        << c.name << ": the unlit inside shows, " << middle.x << " " << middle.y << " " << middle.z;
    EXPECT_LT(middle.z, middle.x + 40)
        << c.name << ": the sky shows through, " << middle.x << " " << middle.y << " " << middle.z;
  }
}

// A slab moving away from the sun, more than its thickness each frame but less than a leap (as
// a driven tractor's glass does), stays lit on its sunny side: it is shaded with this frame's
// shadow map, not the last frame's, where it stood nearer the sun and would shadow itself.
TEST_F(InWindow, AMovingPieceDoesNotShadowItself) {
  Runtime rt(make_memory_store(), FURROW_ASSET_DIR, install_engine);
  window_->attach(rt, false);
  ObjectRef slab = rt.create_object("Slab");
  slab->set_local_scale({2, 0.15f, 2});
  rt.add_component<MeshRenderer>(*slab);
  ObjectRef eye = rt.create_object("Eye");
  rt.add_component<Camera>(*eye);
  auto middle_after_step = [&](int step) {
    const glm::vec3 at(0, -0.4f * static_cast<float>(step), 0);
    slab->set_position(at);
    eye->set_position(at + glm::vec3(0, 3, -0.01f));
    eye->set_rotation(glm::quatLookAt(glm::vec3(0, 1, 0.003f), glm::vec3(0, 1, 0)));
    rt.frame(1.0 / 60);
    window_->paint();
    const Picture picture = window_->window().read_pixels();
    const std::size_t middle = (static_cast<std::size_t>(picture.size.y / 2) * picture.size.x +
                                static_cast<std::size_t>(picture.size.x / 2)) *
                               3;
    return picture.rgb[middle] + picture.rgb[middle + 1] + picture.rgb[middle + 2];
  };
  const int still = middle_after_step(0);
  middle_after_step(0);
  for (int step = 1; step <= 3; ++step)
    EXPECT_GT(middle_after_step(step), still * 9 / 10) << "step " << step << ", still " << still;
  window_->detach();
}

// A shadow starts at the foot of what casts it: seen from the side, the ground a hand's width
// from a post on the side away from the sun is in shadow, and on the sun's side it is lit, also
// in the frame a post lands in after a leap (the last frame's shadow map has it where it stood).
// The lowest quality levels draw no shadows.
TEST_F(InWindow, AShadowStartsAtTheFootOfItsCaster) {
  for (auto [quality, leapt] :
       {std::pair(3, false), std::pair(3, true), std::pair(2, false), std::pair(1, false)}) {
    SCOPED_TRACE("quality " + std::to_string(quality) + (leapt ? ", leapt" : ""));
    auto [shaded, lit] = ground_beside_a_post(quality, leapt);
    if (quality >= 2) {
      EXPECT_LT(shaded, lit * 3 / 4) << "shaded " << shaded << ", lit " << lit;
    } else {
      EXPECT_GT(shaded, lit * 9 / 10) << "shaded " << shaded << ", lit " << lit;
    }
  }
}

// The brightness of the ground either side of a post at that quality level: on the side away
// from the sun, and on the sun's side; `leapt`, when the post stood 4 m away the frames before.
std::pair<int, int> InWindow::ground_beside_a_post(int quality, bool leapt) {
  Runtime rt(make_memory_store(), FURROW_ASSET_DIR, install_engine);
  rt.system<Platform>().set_quality_level(quality);
  window_->attach(rt, false);
  auto grey = std::make_shared<Material>();
  grey->color = {0.7f, 0.7f, 0.7f, 1};
  ObjectRef ground = rt.create_object("Ground");
  ground->set_position({0, -0.5f, 0});
  ground->set_local_scale({40, 1, 40});
  rt.add_component<MeshRenderer>(*ground).set_material(grey);
  ObjectRef post = rt.create_object("Post");
  post->set_position({0, 1.5f, 0});
  post->set_local_scale({0.3f, 3, 0.3f});
  rt.add_component<MeshRenderer>(*post).set_material(grey);
  ObjectRef eye = rt.create_object("Eye");
  // Across the shadow's direction (the sun stands towards −X, −Z), a little above the ground.
  glm::vec3 across = glm::normalize(glm::vec3(-0.4f, 0, 0.45f));
  glm::vec3 from = across * 5.0f + glm::vec3(0, 2.5f, 0);
  eye->set_position(from);
  eye->set_rotation(glm::quatLookAt(glm::normalize(from), glm::vec3(0, 1, 0)));
  auto& camera = rt.add_component<Camera>(*eye);
  if (leapt) {
    post->set_position({-4, 1.5f, 2});
    for (int i = 0; i < 2; ++i) rt.frame(1.0 / 60);
    post->set_position({0, 1.5f, 0});
  }
  rt.frame(1.0 / 60);
  window_->paint();
  Picture picture = window_->window().read_pixels();
  window_->detach();
  if (const char* file = std::getenv("FURROW_SHADOW_PNG")) write_png(picture, file);
  glm::vec2 size = picture.size;
  glm::mat4 view_projection = camera.projection_matrix(size.x / size.y) * camera.view_matrix();
  auto brightness = [&](glm::vec3 world) {
    glm::vec4 clip = view_projection * glm::vec4(world, 1);
    glm::vec2 at = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * size;
    // Rows of the picture run from the top.
    auto index = (static_cast<std::size_t>(size.y - 1 - at.y) * picture.size.x +
                  static_cast<std::size_t>(at.x)) *
                 3;
    return picture.rgb[index] + picture.rgb[index + 1] + picture.rgb[index + 2];
  };
  glm::vec3 away = glm::normalize(glm::vec3(0.45f, 0, 0.4f));  // where the shadow runs
  return {brightness(away * 0.3f), brightness(-away * 0.3f)};
}

}  // namespace
}  // namespace furrow
