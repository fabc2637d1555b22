/*
 * Collects what behaviours draw in a GUI pass, answers their buttons with the frame's taps, and
 * loads skins. A pass runs from on_gui_begin, which takes the taps, to on_gui_end, which publishes
 * the drawn items as the last pass; drawing outside the two throws. Skins are read from JSON by
 * nested readers, each adding its place to an error, and are kept by name so that every field
 * naming one shares it.
 */
#include "engine/ui/gui.hpp"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "engine/core/runtime.hpp"
#include "engine/ui/input.hpp"

namespace furrow {

namespace {

// The field codecs ask for a RefReader, but a skin belongs to no scene, so there are no objects to
// look up.
class NoRefs : public RefReader {
 public:
  ObjectRef object(const std::string& id) const override {
    throw DataError("a skin cannot name objects ('" + id + "')");
  }
};

// Only the keys present are written, so the others keep what the style already had: a "box" with
// just a fontSize of 32 stays upper centre and white.
void read_style(GuiStyle& style, const nlohmann::json& j, Assets& assets) {
  if (!j.is_object()) throw_type_error("a style object", j);
  const NoRefs refs;
  for (const auto& [key, value] : j.items()) {
    try {
      if (key == "name") {
        FieldCodec<std::string>::read(style.name, value, refs);
      } else if (key == "fontSize") {
        FieldCodec<int>::read(style.font_size, value, refs);
      } else if (key == "textColor") {
        FieldCodec<glm::vec4>::read(style.text_color, value, refs);
      } else if (key == "alignment") {
        FieldCodec<TextAlignment>::read(style.alignment, value, refs);
      } else if (key == "background") {
        std::string texture;
        FieldCodec<std::string>::read(texture, value, refs);
        style.background = assets.texture(texture);
      } else {
        throw DataError("unknown key");
      }
    } catch (const DataError& e) {
      throw DataError("'" + key + "': " + e.what());
    }
  }
}

void read_skin(GuiSkin& skin, const nlohmann::json& j, Assets& assets) {
  if (!j.is_object()) throw DataError("expected a skin object");
  for (const auto& [key, value] : j.items()) {
    try {
      if (key == "button") {
        read_style(skin.button, value, assets);
      } else if (key == "label") {
        read_style(skin.label, value, assets);
      } else if (key == "box") {
        read_style(skin.box, value, assets);
      } else if (key == "styles") {
        if (!value.is_array()) throw_type_error("an array of styles", value);
        for (std::size_t i = 0; i < value.size(); ++i) {
          try {
            // The new style starts from GuiStyle's defaults, and its place in the array becomes
            // the index that style(int) takes.
            read_style(skin.styles.emplace_back(), value[i], assets);
          } catch (const DataError& e) {
            throw DataError("[" + std::to_string(i) + "]: " + e.what());
          }
        }
      } else {
        throw DataError("unknown key");
      }
    } catch (const DataError& e) {
      throw DataError(key + ": " + e.what());
    }
  }
}

}  // namespace

const GuiStyle& GuiSkin::style(int index) const {
  // The sign is tested before the cast below, which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int>(styles.size())) {
    throw std::out_of_range("skin '" + name + "' has no style " + std::to_string(index));
  }
  return styles[static_cast<std::size_t>(index)];
}

const GuiStyle& GuiSkin::style(std::string_view wanted) const {
  // Names are compared exactly, case included, and the first of two styles with the same name is
  // found.
  auto it = std::find_if(styles.begin(), styles.end(),
                         [&](const GuiStyle& style) { return style.name == wanted; });
  if (it == styles.end()) {
    throw std::out_of_range("skin '" + name + "' has no style '" + std::string(wanted) + "'");
  }
  return *it;
}

GuiSkin load_skin(const std::filesystem::path& file, std::string name, Assets& assets) {
  std::ifstream in(file);
  if (!in) throw DataError(file.string() + ": cannot be read");
  GuiSkin skin;
  skin.name = std::move(name);
  try {
    read_skin(skin, nlohmann::json::parse(in), assets);
  } catch (const nlohmann::json::parse_error& e) {
    throw DataError(file.string() + ": " + e.what());
  } catch (const DataError& e) {
    throw DataError(file.string() + ": " + e.what());
  }
  return skin;
}

void FieldCodec<SkinRef>::read(SkinRef& v, const nlohmann::json& j, const RefReader&) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  if (!j.is_string()) throw_type_error("a skin name", j);
  // Goes through the running Gui, so this needs a runtime with that system; scenes naming the same
  // skin get the same object.
  v = runtime().system<Gui>().skin(j.get<std::string>());
}

nlohmann::json FieldCodec<SkinRef>::write(const SkinRef& v, const RefWriter&) {
  return v ? nlohmann::json(v->name) : nlohmann::json(nullptr);
}

SkinRef Gui::skin(std::string_view name) {
  if (auto it = skins_.find(name); it != skins_.end()) return it->second;
  auto file = assets_.root() / "skins" / (std::string(name) + ".json");
  if (!std::filesystem::exists(file)) throw DataError("unknown skin '" + std::string(name) + "'");
  auto made = std::make_shared<const GuiSkin>(load_skin(file, std::string(name), assets_));
  // Stored only once loading has succeeded, so a skin that failed is read afresh at the next
  // request.
  skins_.emplace(std::string(name), made);
  return made;
}

bool Gui::button(Rect rect, std::string_view text) {
  return button(rect, text, default_skin_.button);
}

bool Gui::button(Rect rect, std::string_view text, const GuiStyle& style) {
  // Drawn before the tap is looked for, so a call outside a pass throws without using up a tap.
  draw({GuiItem::Kind::button, rect, std::string(text), nullptr, style});
  return tapped(rect);
}

bool Gui::button(Rect rect, TextureRef image, const GuiStyle& style) {
  draw({GuiItem::Kind::button, rect, {}, std::move(image), style});
  return tapped(rect);
}

void Gui::label(Rect rect, std::string_view text) {
  label(rect, text, default_skin_.label);
}

void Gui::label(Rect rect, std::string_view text, const GuiStyle& style) {
  draw({GuiItem::Kind::label, rect, std::string(text), nullptr, style});
}

void Gui::box(Rect rect, std::string_view text, const GuiStyle& style) {
  draw({GuiItem::Kind::box, rect, std::string(text), nullptr, style});
}

void Gui::texture(Rect rect, TextureRef texture) {
  // An item has to carry a style; the label's fills the place here.
  draw({GuiItem::Kind::texture, rect, {}, std::move(texture), default_skin_.label});
}

glm::ivec2 Gui::screen_size() const {
  return runtime_.screen_size();
}

bool Gui::drew_label(std::string_view text) const {
  // Looks at the finished pass, so a question asked during a pass is answered from the one before.
  return std::any_of(last_pass_.begin(), last_pass_.end(), [&](const GuiItem& item) {
    return item.kind != GuiItem::Kind::texture && item.text == text;
  });
}

void Gui::on_gui_begin() {
  in_pass_ = true;
  // A copy, from which tapped can erase without changing the list Input holds.
  taps_ = input_.taps();
  current_.clear();
}

void Gui::on_gui_end() {
  in_pass_ = false;
  // Swapping hands over the items without copying them; the clear then drops those of the older
  // pass.
  last_pass_.swap(current_);
  current_.clear();
}

void Gui::draw(GuiItem item) {
  // An item added between passes would be lost, as on_gui_begin empties the list.
  if (!in_pass_) throw std::logic_error("GUI elements are drawn only during the GUI pass (on_gui)");
  current_.push_back(std::move(item));
}

// Uses up one tap per call. With two taps inside a button in one frame, the first is erased and
// the second stays for the next button asked that contains it.
bool Gui::tapped(const Rect& rect) {
  auto hit =
      std::find_if(taps_.begin(), taps_.end(), [&](glm::vec2 tap) { return rect.contains(tap); });
  if (hit == taps_.end()) return false;
  taps_.erase(hit);
  return true;
}

}  // namespace furrow
