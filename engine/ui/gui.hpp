#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/system.hpp"
#include "engine/data/assets.hpp"
#include "engine/data/field_codec.hpp"
#include "engine/ui/layout.hpp"

namespace furrow {

class Input;
class Runtime;

// How the immediate GUI draws one kind of element.
struct GuiStyle {
  std::string name;
  int font_size = 14;
  glm::vec4 text_color{1, 1, 1, 1};
  TextureRef background;  // none: no background
  TextAlignment alignment = TextAlignment::upper_left;
};

// A set of GUI styles: the three built-in ones and the skin's own, by position or name.
// On disk, assets/skins/<name>.json:
//   {"button": STYLE, "label": STYLE, "box": STYLE, "styles": [STYLE...]}
// where STYLE is {"name": "title", "fontSize": 32, "textColor": [r, g, b, a],
//   "background": "<texture name>", "alignment": "MiddleCenter"}, every key optional.
struct GuiSkin {
  std::string name = "default";
  GuiStyle button{"button", 14, {1, 1, 1, 1}, nullptr, TextAlignment::middle_center};
  GuiStyle label{"label", 14, {1, 1, 1, 1}, nullptr, TextAlignment::upper_left};
  GuiStyle box{"box", 14, {1, 1, 1, 1}, nullptr, TextAlignment::upper_center};
  std::vector<GuiStyle> styles;

  // The skin's own style at `index`, or by name; throws std::out_of_range when there is none.
  const GuiStyle& style(int index) const;
  const GuiStyle& style(std::string_view name) const;
};
using SkinRef = std::shared_ptr<const GuiSkin>;

// Reads a skin file; its textures come from `assets`. Throws DataError "file: what is wrong".
GuiSkin load_skin(const std::filesystem::path& file, std::string name, Assets& assets);

// A skin field is written by the skin's name and shared through the GUI pass's skins.
template <>
struct FieldCodec<SkinRef> {
  static std::string type_name() { return "GUI skin"; }
  static void read(SkinRef& v, const nlohmann::json& j, const RefReader& refs);
  static nlohmann::json write(const SkinRef& v, const RefWriter& refs);
};

// One element the GUI pass drew.
struct GuiItem {
  enum class Kind { label, button, box, texture };
  Kind kind;
  Rect rect;
  std::string text;
  TextureRef texture;
  GuiStyle style;
};

// The immediate GUI pass. Behaviours call it from on_gui; rectangles are in screen fractions
// (origin top left), like the canvas. Each pass sees the taps of its frame; a tap answers at
// most one button, the first asked whose rectangle holds it. What a pass draws becomes the
// last pass at its end, for the renderer, the tests and the scenario runner to read.
class Gui : public System {
 public:
  Gui(const Runtime& runtime, const Input& input, Assets& assets)
      : runtime_(runtime), input_(input), assets_(assets) {}

  bool button(Rect rect, std::string_view text);
  bool button(Rect rect, std::string_view text, const GuiStyle& style);
  bool button(Rect rect, TextureRef image, const GuiStyle& style);
  void label(Rect rect, std::string_view text);
  void label(Rect rect, std::string_view text, const GuiStyle& style);
  void box(Rect rect, std::string_view text, const GuiStyle& style);
  void texture(Rect rect, TextureRef texture);

  glm::ivec2 screen_size() const;
  const GuiSkin& default_skin() const { return default_skin_; }
  // The skin assets/skins/<name>.json, read once per game process.
  SkinRef skin(std::string_view name);

  const std::vector<GuiItem>& last_pass() const { return last_pass_; }
  // Whether the last pass drew a label, button or box with exactly this text.
  bool drew_label(std::string_view text) const;

  void on_gui_begin() override;
  void on_gui_end() override;

 private:
  void draw(GuiItem item);
  bool tapped(const Rect& rect);

  const Runtime& runtime_;
  const Input& input_;
  Assets& assets_;
  GuiSkin default_skin_;
  std::map<std::string, SkinRef, std::less<>> skins_;
  bool in_pass_ = false;
  std::vector<glm::vec2> taps_;  // the taps of this pass no button has answered yet
  std::vector<GuiItem> current_;
  std::vector<GuiItem> last_pass_;
};

}  // namespace furrow
