/*
 * Draws the 2D layer with Dear ImGui. A worker thread gathers the game's characters and rasterises
 * them into an atlas; the painter's constructor then waits for that atlas and starts ImGui on it.
 * Each paint walks the canvases in painting order, then the immediate GUI, then the overlay,
 * inside a single NewFrame and Render pair. Rectangles arrive as fractions of the screen and
 * become pixels through the Frame passed down the calls, while font sizes go through its
 * text_scale. The texts drawn and how they fitted are collected on the way and cleared when the
 * next paint begins.
 */
#include "engine/ui/ui_painter.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <set>
#include <sstream>

#include <SDL2/SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/data/text.hpp"
#include "engine/render/gl.hpp"
#include "engine/render/gl_textures.hpp"
#include "engine/render/window.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/input.hpp"
#include "engine/ui/nine_slice.hpp"

namespace furrow {

namespace {

// The phone's app packs the font beside the game's assets.
constexpr const char* packed_font_file = "fonts/wqy-microhei.ttc";

// Font sizes in the scenes are pixels of the layout (see layout_scale).
constexpr float small_font_pixels = 22;
// The larger of the two sizes rasterised; other sizes are scaled from one of them by font_for's
// choice.
constexpr float large_font_pixels = 52;

void add_utf8(std::set<char32_t>& out, const std::string& text) {
  for (char32_t code : utf8_code_points(text)) out.insert(code);
}

// Descends arrays and objects to any depth. Iterating a JSON object yields its values, so keys are
// not collected, and numbers, booleans and nulls add nothing.
void add_strings(std::set<char32_t>& out, const nlohmann::json& j) {
  if (j.is_string()) {
    add_utf8(out, j.get<std::string>());
  } else if (j.is_structured()) {
    for (const auto& item : j) add_strings(out, item);
  }
}

// ImGui clamps each channel to 0..1 before packing it into 8 bits, so a tint product outside that
// range saturates instead of wrapping.
ImU32 colour(glm::vec4 c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x, c.y, c.z, c.w));
}

// The OpenGL back end reads ImTextureID as a GL texture name, so the number itself travels in the
// pointer; nothing is ever dereferenced.
ImTextureID texture_id(std::uint32_t gl) {
  return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(gl));
}

}  // namespace

std::vector<char32_t> text_characters(const std::filesystem::path& asset_root) {
  // A set drops repeats and keeps the code points in ascending order, which is also the order of
  // the returned vector.
  std::set<char32_t> found;
  std::error_code error;
  // With an error_code, a scenes directory that cannot be opened gives an empty range instead of
  // an exception, and the language file is still read.
  for (const auto& entry : std::filesystem::directory_iterator(asset_root / "scenes", error)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // Parsing without exceptions marks a malformed file as discarded; it adds no characters and
    // the remaining scenes still count.
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_discarded()) add_strings(found, json);
  }
  // If this file cannot be opened, nothing reaches the string stream and no characters are added.
  std::ifstream lang(asset_root / "resources" / "My" / "lang.txt");
  std::stringstream text;
  text << lang.rdbuf();
  add_utf8(found, text.str());
  return {found.begin(), found.end()};
}

// Pixels of the frame being painted, and the fraction-to-pixel mapping.
struct UiPainter::Frame {
  ImDrawList* list = nullptr;
  glm::vec2 size{1, 1};
  // Window pixels per layout pixel, for font sizes and the corners of framed pictures.
  float text_scale = 1;

  // For a 1280 by 720 frame, at(0.5, 0.25) is the pixel (640, 180).
  ImVec2 at(float x, float y) const { return {x * size.x, y * size.y}; }
};

namespace {

// Every glyph of the game's texts at both sizes; the RGBA copy the GL back end uploads is made
// here too, off the window's thread. No ImGui context may exist meanwhile on another thread, as
// ImGui counts its allocations on the current one: the painter makes its context only after
// taking the atlas.
UiFonts::Atlas build_fonts(const std::filesystem::path& asset_root) {
  UiFonts::Atlas out;
  out.atlas = std::make_unique<ImFontAtlas>();
  ImFontAtlas& atlas = *out.atlas;
  ImFontGlyphRangesBuilder builder;
  // The default Latin range goes in regardless of the scenes, so overlay and error lines have
  // glyphs for letters no game text uses.
  builder.AddRanges(atlas.GetGlyphRangesDefault());
  for (char32_t code : text_characters(asset_root)) {
    // ImWchar is 16 bits wide unless ImGui is configured otherwise; a larger code point would be
    // cut down to a different character.
    if (code < 0x10000) builder.AddChar(static_cast<ImWchar>(code));
  }
  ImVector<ImWchar> ranges;
  builder.BuildRanges(&ranges);
  ImFontConfig config;
  // One sample per pixel in both directions: oversampling would multiply the atlas area, and a
  // large character set is already stored at two sizes.
  config.OversampleH = 1;
  config.OversampleV = 1;
  const std::filesystem::path packed = asset_root / packed_font_file;
  // A font packed with the assets wins over the system's one.
  const std::string font_file =
      std::filesystem::exists(packed) ? packed.string() : std::string(ui_font_file);
  if (std::filesystem::exists(font_file)) {
    out.small =
        atlas.AddFontFromFileTTF(font_file.c_str(), small_font_pixels, &config, ranges.Data);
    out.large =
        atlas.AddFontFromFileTTF(font_file.c_str(), large_font_pixels, &config, ranges.Data);
  }
  // If either size fails, both fall back to the same built-in font, and the flag lets the
  // painter's constructor report it.
  if (!out.small || !out.large) {
    out.font_missing = true;
    out.small = out.large = atlas.AddFontDefault();
  }
  // Built now, while the ranges live.
  atlas.Build();
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  // Called for its side effect: the atlas caches the converted pixels, and the three outputs go
  // unused.
  atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
  // The font pointers refer to objects the atlas owns on the heap, so they stay valid when the
  // unique_ptr is moved through the future.
  return out;
}

}  // namespace

// std::async copies the path into its task, so the caller's path need not outlive the constructor.
UiFonts::UiFonts(const std::filesystem::path& asset_root)
    : atlas_(std::async(std::launch::async, build_fonts, asset_root)) {}

// The special members are defaulted here because destroying an Atlas needs the full ImFontAtlas
// type, which the header only forward-declares.
UiFonts::UiFonts(UiFonts&&) noexcept = default;
UiFonts& UiFonts::operator=(UiFonts&&) noexcept = default;
UiFonts::~UiFonts() = default;

// An exception thrown in build_fonts is rethrown here, on the thread that takes the atlas.
UiFonts::Atlas UiFonts::take() {
  return atlas_.get();
}

// Starts the fonts and takes them straight away, so this constructor blocks for the whole build;
// passing in fonts started earlier shortens the wait.
UiPainter::UiPainter(Window& window, GlTextures& textures, const std::filesystem::path& asset_root)
    : UiPainter(window, textures, UiFonts(asset_root)) {}

UiPainter::UiPainter(Window& window, GlTextures& textures, UiFonts fonts)
    : window_(window), textures_(textures) {
  UiFonts::Atlas built = fonts.take();
  atlas_ = std::move(built.atlas);
  small_font_ = built.small;
  large_font_ = built.large;
  if (built.font_missing) {
    log().error(std::string("the font ") + ui_font_file +
                " is missing; Chinese text will not show");
  }
  IMGUI_CHECKVERSION();
  // A context given an atlas borrows it and does not free it; atlas_ stays the owner.
  ImGui::CreateContext(atlas_.get());
  ImGuiIO& io = ImGui::GetIO();
  // Null names keep ImGui from writing its settings and log files.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui_ImplSDL2_InitForOpenGL(window.sdl(), window.gl_context());
  // This line heads ImGui's shaders, so it has to match the kind of context the window made.
  ImGui_ImplOpenGL3_Init(gl_is_es() ? "#version 300 es" : "#version 330 core");
}

// The back ends go before the context they are registered with. atlas_ is a member, so it is freed
// after this body, once no context uses it.
UiPainter::~UiPainter() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

// The limit is 22 * 1.15 = 25.3 pixels: up to there the small font is stretched slightly, and
// above it the large font is scaled to size.
ImFont* UiPainter::font_for(float pixels) const {
  return pixels <= small_font_pixels * 1.15f ? small_font_ : large_font_;
}

// Canvases and GUI items share the background draw list, so the GUI lands on top by being appended
// later; the overlay has the foreground list.
void UiPainter::paint(const Runtime& runtime, const std::vector<std::string>& overlay) {
  drawn_.clear();
  fits_.clear();
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  Frame frame;
  frame.list = ImGui::GetBackgroundDrawList();
  ImVec2 display = ImGui::GetIO().DisplaySize;
  // ImGui's SDL back end reports a zero size for a minimised window; the floor of 1 keeps zero out
  // of layout_scale.
  frame.size = {std::max(display.x, 1.0f), std::max(display.y, 1.0f)};
  frame.text_scale = layout_scale(frame.size);
  bool modal_shown = paint_canvases(runtime, frame);
  // The immediate GUI's HUD stays out of a modal panel's way too.
  if (runtime.has_system<Gui>() && !modal_shown) {
    paint_gui(runtime.system<Gui>().last_pass(), frame);
  }
  paint_overlay(overlay);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// A complete frame of its own: it clears the colour buffer because no scene lies beneath, and sets
// text in fixed window pixels, without layout_scale.
void UiPainter::paint_error(const std::string& title, const std::string& detail) {
  drawn_ = {title, detail};
  glClearColor(0.12f, 0.1f, 0.1f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  ImDrawList* list = ImGui::GetBackgroundDrawList();
  ImVec2 display = ImGui::GetIO().DisplaySize;
  // Six percent of the width, at least 12 pixels: a 1000 pixel window gets margins of 60 and a
  // wrap width of 880.
  const float margin = std::max(display.x * 0.06f, 12.0f);
  const float width = std::max(display.x - 2 * margin, 1.0f);
  list->AddText(large_font_, large_font_pixels, ImVec2(margin, margin), colour({1, 0.8f, 0.4f, 1}),
                title.c_str(), nullptr, width);
  list->AddText(small_font_, small_font_pixels, ImVec2(margin, margin + large_font_pixels * 1.6f),
                colour({1, 1, 1, 1}), detail.c_str(), nullptr, width);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

bool UiPainter::paint_canvases(const Runtime& runtime, Frame& frame) {
  // Must be set before the first paint_one, because tint_of asks it which controls are pressed.
  input_ = &runtime.system<Input>();
  const std::vector<const GameObject*> order = painting_order(runtime);
  const ModalCover cover = modal_cover(order);
  for (const GameObject* object : order) {
    if (cover.hides(*object)) continue;
    // The dimming goes in just before the panel's own object, so what was painted earlier darkens
    // while the panel and later objects keep their colours.
    if (cover.modal && object == &cover.modal->owner()) {
      frame.list->AddRectFilled({0, 0}, frame.at(1, 1), colour(cover.modal->dim()));
    }
    paint_one(*object, frame);
  }
  return cover.modal != nullptr;
}

// A control the player cannot use now is dimmed, a held one darker, and so is all it holds.
glm::vec4 UiPainter::tint_of(const GameObject& object) const {
  glm::vec4 tint(1);
  // Climbs to the nearest canvas, multiplying in a factor for each control met. A label in a
  // refused button gets 0.55, and a refused control inside another gets 0.55 * 0.55, about 0.3.
  // Refusal is tested first, so a refused control is not also darkened as pressed.
  for (const GameObject* at = &object; at; at = at->parent().try_get()) {
    if (const auto* control = at->get<Selectable>()) {
      if (control->refusal()) {
        tint *= glm::vec4(0.55f, 0.55f, 0.55f, 0.7f);
      } else if (input_->is_pressed(*control)) {
        tint *= glm::vec4(0.78f, 0.78f, 0.78f, 1);
      }
    }
    if (at->get<Canvas>()) break;
  }
  return tint;
}

// Paints this object alone; its children have their own places in the painting order. Image,
// toggle and label are independent, and when one object has several they stack in that order.
void UiPainter::paint_one(const GameObject& object, Frame& frame) {
  const auto* transform = object.get<RectTransform>();
  if (!transform) return;
  glm::vec4 tint = tint_of(object);
  Rect r = transform->screen_rect();
  if (const auto* image = object.get<Image>(); image && image->drawn()) {
    paint_image(*image, r, tint, frame);
  }
  if (const auto* toggle = object.get<Toggle>(); toggle && toggle->is_active_and_enabled()) {
    paint_toggle(*toggle, r, tint, frame);
  }
  if (const auto* label = object.get<Label>(); label && label->drawn() && !label->text().empty()) {
    text(label->text(), r, static_cast<float>(label->font_size()), label->color() * tint,
         label->alignment(), frame);
  }
}

void UiPainter::paint_image(const Image& image, Rect r, glm::vec4 tint, Frame& frame) {
  ImVec2 lo = frame.at(r.x, r.y);
  ImVec2 hi = frame.at(r.x + r.width, r.y + r.height);
  ImU32 c = colour(image.color() * tint);
  float fill = image.fill_amount();
  ImTextureID picture = texture_id(textures_.get(image.picture().get(), GlTextures::Wrap::clamp));
  switch (image.fill_method()) {
    case FillMethod::horizontal:
      // The right edge and the u coordinate shrink together, so the picture is cut and not
      // squeezed: a fill of 0.25 on a 200 pixel image shows its left quarter, 50 pixels wide.
      frame.list->AddImage(picture, lo, {lo.x + (hi.x - lo.x) * fill, hi.y}, {0, 0}, {fill, 1}, c);
      break;
    case FillMethod::vertical:
      // Fills from the bottom up. As v runs downwards, a fill of 0.25 starts at v 0.75 and covers
      // the lowest quarter.
      frame.list->AddImage(picture, {lo.x, hi.y - (hi.y - lo.y) * fill}, hi, {0, 1 - fill}, {1, 1},
                           c);
      break;
    case FillMethod::radial:
      paint_radial(picture, lo, hi, fill, c, frame);
      break;
    case FillMethod::none:
      // Only an unfilled image keeps its border; the fill methods above treat the picture as a
      // plain one.
      if (image.picture() && image.picture()->border > 0) {
        paint_framed(*image.picture(), picture, lo, hi, c, frame);
      } else {
        frame.list->AddImage(picture, lo, hi, {0, 0}, {1, 1}, c);
      }
      break;
  }
}

// A framed picture keeps its corners: they scale with the text, not with the rectangle.
void UiPainter::paint_framed(const Texture& texture, ImTextureID picture, ImVec2 lo, ImVec2 hi,
                             ImU32 c, Frame& frame) {
  const glm::vec2 size(static_cast<float>(texture.width), static_cast<float>(texture.height));
  for (const SlicePiece& piece : nine_slice({lo.x, lo.y}, {hi.x, hi.y}, size,
                                            static_cast<float>(texture.border), frame.text_scale)) {
    frame.list->AddImage(picture, {piece.lo.x, piece.lo.y}, {piece.hi.x, piece.hi.y},
                         {piece.uv_lo.x, piece.uv_lo.y}, {piece.uv_hi.x, piece.uv_hi.y}, c);
  }
}

// Clockwise from the top, as a fan of thin slices reaching past the rectangle's corners and
// clamped to its edges.
void UiPainter::paint_radial(ImTextureID picture, ImVec2 lo, ImVec2 hi, float fill, ImU32 c,
                             Frame& frame) {
  const int slices = 48;
  ImVec2 centre{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
  ImVec2 half{(hi.x - lo.x) / 2, (hi.y - lo.y) / 2};
  // Takes a fraction of a full turn and gives a point on the rectangle's edge with its texture
  // coordinate. The radius 1.5 exceeds the 1.414 that reaches a corner, so clamping always lands
  // on an edge: at turn 0.125 both offsets are 1.06 in size and clamp to the top right corner. The
  // same offsets give the uv, so the picture stays still as the fill grows.
  auto point = [&](float turn) {
    float a = turn * 2 * std::numbers::pi_v<float>;
    float dx = std::clamp(std::sin(a) * 1.5f, -1.0f, 1.0f);
    float dy = std::clamp(-std::cos(a) * 1.5f, -1.0f, 1.0f);
    return std::pair(ImVec2{centre.x + dx * half.x, centre.y + dy * half.y},
                     ImVec2{0.5f + dx / 2, 0.5f + dy / 2});
  };
  // A fill of 0.3 needs ceil(14.4) = 15 slices, and the min below ends the last one at 0.3 instead
  // of 15/48 = 0.3125. A fill of 0 draws nothing.
  int count = static_cast<int>(std::ceil(fill * slices));
  for (int i = 0; i < count; ++i) {
    auto [p1, uv1] = point(static_cast<float>(i) / slices);
    auto [p2, uv2] = point(std::min(static_cast<float>(i + 1) / slices, fill));
    // Repeating the last corner collapses the quad into a triangle from the centre to the edge.
    frame.list->AddImageQuad(picture, centre, p1, p2, p2, {0.5f, 0.5f}, uv1, uv2, uv2, c);
  }
}

// A square box at the rectangle's left, filled with a green mark while on.
void UiPainter::paint_toggle(const Toggle& toggle, Rect r, glm::vec4 tint, Frame& frame) {
  ImVec2 lo = frame.at(r.x, r.y);
  ImVec2 hi = frame.at(r.x + r.width, r.y + r.height);
  // The shorter side makes the box square: a 200 by 40 rectangle gets a 40 pixel box, with the
  // mark inset by 8.8 on each side.
  float side = std::min(hi.x - lo.x, hi.y - lo.y);
  ImVec2 box_hi{lo.x + side, lo.y + side};
  frame.list->AddRectFilled(lo, box_hi, colour(glm::vec4(1) * tint), side * 0.15f);
  if (!toggle.is_on()) return;
  float inset = side * 0.22f;
  frame.list->AddRectFilled({lo.x + inset, lo.y + inset}, {box_hi.x - inset, box_hi.y - inset},
                            colour(glm::vec4(0.2f, 0.6f, 0.25f, 1) * tint), side * 0.1f);
}

// Breaks the text into lines, shrinks it until they fit, records the result for text_fits, then
// draws line by line. The lines are views into `content`, so no text is copied for them.
void UiPainter::text(const std::string& content, Rect rect, float size, glm::vec4 color,
                     TextAlignment alignment, Frame& frame) {
  drawn_.push_back(content);
  ImVec2 lo = frame.at(rect.x, rect.y);
  ImVec2 hi = frame.at(rect.x + rect.width, rect.y + rect.height);
  float width = std::max(hi.x - lo.x, 1.0f);
  float height = std::max(hi.y - lo.y, 1.0f);
  float pixels = std::max(size * frame.text_scale, 6.0f);
  // Lines broken to the rectangle's width; the size shrinks until they fit its height.
  std::vector<std::string_view> lines;
  ImFont* font = nullptr;
  for (int attempt = 0; attempt < 12; ++attempt) {
    // Chosen again in each round, as shrinking can cross from the large font to the small one, and
    // the breaks must be measured in the font that draws.
    font = font_for(pixels);
    lines.clear();
    std::string_view rest = content;
    while (!rest.empty()) {
      std::size_t newline = rest.find('\n');
      std::string_view paragraph = rest.substr(0, newline);
      // The last paragraph is handled apart because npos + 1 wraps to 0, which would return the
      // same text for ever.
      rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
      // A blank line keeps its row, so "a\n\nb" makes three lines; a newline at the very end adds
      // none.
      if (paragraph.empty()) lines.push_back(paragraph);
      while (!paragraph.empty()) {
        const char* begin = paragraph.data();
        const char* end = begin + paragraph.size();
        const char* cut = font->CalcWordWrapPositionA(pixels / font->FontSize, begin, end, width);
        // A cut at the very start would leave the paragraph unchanged and the loop would never
        // end.
        if (cut == begin) cut = begin + 1;
        lines.emplace_back(begin, static_cast<std::size_t>(cut - begin));
        while (cut < end && *cut == ' ') ++cut;
        // Spaces at the break were skipped, so the next line does not begin with them.
        paragraph = std::string_view(cut, static_cast<std::size_t>(end - cut));
      }
    }
    // Accepts 5 percent over the height: three lines at 20 pixels need 69, which a height of 66
    // still takes (69.3). Below 8 pixels shrinking stops even if the text is too tall, and the
    // record below then says so.
    if (pixels * 1.15f * static_cast<float>(lines.size()) <= height * 1.05f || pixels < 8) break;
    pixels *= 0.9f;
  }
  float line_height = pixels * 1.15f;
  float block = line_height * static_cast<float>(lines.size());
  float widest = 0;
  for (std::string_view line : lines) {
    // The huge width limit means the line is measured whole, whatever the rectangle's width.
    widest = std::max(
        widest, font->CalcTextSizeA(pixels, 1e9f, 0, line.data(), line.data() + line.size()).x);
  }
  fits_.push_back({content, widest <= width + 1 && block <= height * 1.05f + 1, pixels});
  // The alignment's number is read as a three by three grid, row by row: 5 is column 2 and row 1,
  // so right-aligned at middle height.
  int column = static_cast<int>(alignment) % 3;
  int row = static_cast<int>(alignment) / 3;
  float y = row == 0 ? lo.y : row == 1 ? lo.y + (height - block) / 2 : hi.y - block;
  for (std::string_view line : lines) {
    const char* begin = line.data();
    const char* end = begin + line.size();
    float line_width = font->CalcTextSizeA(pixels, 1e9f, 0, begin, end).x;
    float x = column == 0   ? lo.x
              : column == 1 ? lo.x + (width - line_width) / 2
                            : hi.x - line_width;
    // The spare 15 percent of the line height is split above and below: at 20 pixels a line is 23
    // high and its glyphs start 1.5 lower.
    frame.list->AddText(font, pixels, {x, y + (line_height - pixels) / 2}, colour(color), begin,
                        end);
    y += line_height;
  }
}

// Plain text on a dark backing, in screen pixels so it stays readable on any window.
void UiPainter::paint_overlay(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  constexpr float pixels = 16;
  constexpr float margin = 6;
  float width = 0;
  for (const std::string& line : lines) {
    // The widest line is found first because the backing must enter the draw list before the text
    // that lies on it.
    width = std::max(width, small_font_->CalcTextSizeA(pixels, 1e9f, 0, line.c_str()).x);
  }
  const float line_height = pixels * 1.2f;
  ImDrawList* list = ImGui::GetForegroundDrawList();
  list->AddRectFilled(
      {0, 0}, {width + 2 * margin, line_height * static_cast<float>(lines.size()) + 2 * margin},
      colour({0, 0, 0, 0.65f}));
  float y = margin;
  for (const std::string& line : lines) {
    list->AddText(small_font_, pixels, {margin, y}, colour({1, 1, 0.6f, 1}), line.c_str());
    y += line_height;
  }
}

void UiPainter::paint_gui(const std::vector<GuiItem>& items, Frame& frame) {
  for (const GuiItem& item : items) {
    ImVec2 lo = frame.at(item.rect.x, item.rect.y);
    ImVec2 hi = frame.at(item.rect.x + item.rect.width, item.rect.y + item.rect.height);
    // Only buttons and boxes get a backing; the other kinds show just their texture or text.
    bool framed = item.kind == GuiItem::Kind::button || item.kind == GuiItem::Kind::box;
    if (item.style.background && framed) {
      std::uint32_t gl = textures_.get(item.style.background.get(), GlTextures::Wrap::clamp);
      frame.list->AddImage(texture_id(gl), lo, hi);
    } else if (framed) {
      float round = std::min(hi.x - lo.x, hi.y - lo.y) * 0.12f;
      frame.list->AddRectFilled(lo, hi, colour({0.1f, 0.12f, 0.1f, 0.72f}), round);
      frame.list->AddRect(lo, hi, colour({1, 1, 1, 0.55f}), round, 0, 2);
    }
    // Goes over the backing and under the text, so one item can carry all three.
    if (item.texture) {
      std::uint32_t gl = textures_.get(item.texture.get(), GlTextures::Wrap::clamp);
      frame.list->AddImage(texture_id(gl), lo, hi);
    }
    if (!item.text.empty()) {
      // Uses the same routine as the canvas labels, so these strings also appear in drawn_texts
      // and text_fits.
      text(item.text, item.rect, static_cast<float>(item.style.font_size), item.style.text_color,
           item.style.alignment, frame);
    }
  }
}

}  // namespace furrow
