#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/layout.hpp"

struct ImFont;
struct ImFontAtlas;
struct ImVec2;
struct ImDrawList;

namespace furrow {

class GameObject;
class Image;
class Toggle;
class GlTextures;
class Input;
class Runtime;
class Window;
struct GuiItem;
struct GuiStyle;
struct Texture;

// The UI's fonts, set into an atlas on a thread of their own from the moment this is made: a
// window makes it before it opens, so the glyphs are ready by the time its GL context is.
class UiFonts {
 public:
  explicit UiFonts(const std::filesystem::path& asset_root);
  UiFonts(UiFonts&&) noexcept;
  UiFonts& operator=(UiFonts&&) noexcept;
  ~UiFonts();  // waits for the atlas when it was never taken

  struct Atlas {
    std::unique_ptr<ImFontAtlas> atlas;
    ImFont* small = nullptr;
    ImFont* large = nullptr;
    bool font_missing = false;  // set in ImGui's own font, which has no Chinese glyphs
  };
  // Waits for the atlas and hands it over; once only.
  Atlas take();

 private:
  std::future<Atlas> atlas_;
};

// Draws the 2D layer of a frame over the scene with Dear ImGui: every active canvas (images with
// their fill, labels, toggles, buttons drawn dimmed while not usable and darker while held; a shown
// modal panel dims the screen and hides what it covers), then
// the immediate GUI pass's buttons, labels, boxes and textures with their skin's styles. Text is
// set in WenQuanYi Micro Hei with the glyphs of the game's scenes and language file.
class UiPainter {
 public:
  UiPainter(Window& window, GlTextures& textures, const std::filesystem::path& asset_root);
  UiPainter(Window& window, GlTextures& textures, UiFonts fonts);
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // Paints the frame's canvases and GUI pass, then `overlay` (lines of figures, top left, over
  // everything; empty draws none).
  void paint(const Runtime& runtime, const std::vector<std::string>& overlay = {});
  // Paints, in place of a game, a screen that says the game cannot start: `title` above the
  // error line `detail`, wrapped to the window.
  void paint_error(const std::string& title, const std::string& detail);
  // The texts of the canvas labels and GUI elements drawn by the last paint, in drawing order.
  const std::vector<std::string>& drawn_texts() const { return drawn_; }
  // How each text of the last paint fitted its rectangle once broken into lines and shrunk.
  struct TextFit {
    std::string text;
    bool fits = true;  // every line as wide as the rectangle at most, all of them as high
    float pixels = 0;  // the size it was set in
  };
  const std::vector<TextFit>& text_fits() const { return fits_; }

 private:
  struct Frame;
  // Whether a modal panel is shown.
  bool paint_canvases(const Runtime& runtime, Frame& frame);
  void paint_one(const GameObject& object, Frame& frame);
  glm::vec4 tint_of(const GameObject& object) const;
  void paint_image(const Image& image, Rect rect, glm::vec4 tint, Frame& frame);
  void paint_framed(const Texture& texture, void* picture, ImVec2 lo, ImVec2 hi, unsigned colour,
                    Frame& frame);
  void paint_radial(void* picture, ImVec2 lo, ImVec2 hi, float fill, unsigned colour, Frame& frame);
  void paint_toggle(const Toggle& toggle, Rect rect, glm::vec4 tint, Frame& frame);
  void paint_gui(const std::vector<GuiItem>& items, Frame& frame);
  void paint_overlay(const std::vector<std::string>& lines);
  void text(const std::string& text, Rect rect, float size, glm::vec4 color,
            TextAlignment alignment, Frame& frame);
  ImFont* font_for(float pixels) const;

  Window& window_;
  GlTextures& textures_;
  std::unique_ptr<ImFontAtlas> atlas_;  // outlives the ImGui context that draws with it
  ImFont* small_font_ = nullptr;
  ImFont* large_font_ = nullptr;
  std::vector<std::string> drawn_;
  std::vector<TextFit> fits_;
  const Input* input_ = nullptr;  // the painted game's, during a paint
};

// The font every canvas and GUI text is drawn in (WenQuanYi Micro Hei, for Chinese).
inline constexpr const char* ui_font_file = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The characters a font needs for the game's texts: every string in the scene files and the
// language file under `asset_root`, as code points.
std::vector<char32_t> text_characters(const std::filesystem::path& asset_root);

}  // namespace furrow
