#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/behaviour.hpp"
#include "engine/data/assets.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/click_list.hpp"
#include "engine/ui/layout.hpp"

namespace furrow {

class Runtime;

// Which rectangle a RectTransform's fractions are taken of.
enum class RectSpace { screen, parent };

template <>
struct EnumNames<RectSpace> {
  static constexpr std::array names = {"Screen", "Parent"};
};

// The screen rectangle of a UI object. In scene files: "x", "y", "width", "height" in fractions
// (origin top left) and "space": "Screen" (default) or "Parent", which takes the fractions of the
// nearest ancestor's RectTransform (of the screen when there is none). "portrait" ([x, y, width,
// height]) places it on a screen taller than wide, where that differs: a screen rectangle's
// fractions are then those of the 720 × 1280 layout, a relative one's those of its parent.
class RectTransform : public Component {
  FURROW_COMPONENT(RectTransform)
 public:
  static void describe(ClassInfo<RectTransform>& c);

  Rect rect() const { return {x_, y_, width_, height_}; }
  void set_rect(Rect rect);
  // The placement on a tall screen; none (all zero) keeps the one above.
  void set_portrait(Rect rect) { portrait_ = {rect.x, rect.y, rect.width, rect.height}; }
  bool has_portrait() const { return portrait_.z > 0 && portrait_.w > 0; }
  RectSpace space() const { return space_; }
  void set_space(RectSpace space) { space_ = space; }
  // The rectangle in screen fractions, after its ancestors' rectangles where it is relative,
  // fitted to the current screen's shape (see fit_to_screen).
  Rect screen_rect() const;
  // The placement the scene gives for a screen of that orientation (the portrait one if any).
  Rect placement(bool portrait) const;

 private:
  // Kept apart so each is a field of its own in scene files.
  float x_ = 0;
  float y_ = 0;
  float width_ = 1;
  float height_ = 1;
  glm::vec4 portrait_{0};
  RectSpace space_ = RectSpace::screen;
};

// Lays the relative rectangles of its object's children out one after another, leaving out the
// inactive ones, so a column of buttons closes up when some are hidden: each child keeps its own
// size and its place across the stack, and starts where the one before it ended plus "spacing",
// the first where its own placement says. In fractions of this object's rectangle. In scene
// files: "axis": "Vertical" (default) or "Horizontal", "spacing".
enum class StackAxis { vertical, horizontal };

template <>
struct EnumNames<StackAxis> {
  static constexpr std::array names = {"Vertical", "Horizontal"};
};

class Stack : public Component {
  FURROW_COMPONENT(Stack)
 public:
  static void describe(ClassInfo<Stack>& c);
  void set_spacing(float spacing) { spacing_ = spacing; }
  // Where `child`, placed at `placed` in this object's fractions, goes in the stack.
  Rect place(const RectTransform& child, Rect placed, bool portrait) const;

 private:
  StackAxis axis_ = StackAxis::vertical;
  float spacing_ = 0;
};

// The scenes are laid out on a 1280 × 720 screen, and where they say so on a 720 × 1280 one for
// screens taller than wide. The layout's pixels scale to the screen by the smaller of the two
// ratios of screen to layout, which on phone shapes (16:9 and longer) is the shorter side over 720:
// text and controls keep their size in the player's eyes whichever way the phone is held.
inline constexpr glm::vec2 reference_screen{1280, 720};
inline constexpr glm::vec2 portrait_reference_screen{720, 1280};
inline bool is_portrait(glm::vec2 screen) {
  return screen.y > screen.x;
}
// The layout a screen of this size uses.
inline glm::vec2 layout_screen(glm::vec2 screen) {
  return is_portrait(screen) ? portrait_reference_screen : reference_screen;
}
// How many screen pixels a pixel of that layout takes.
float layout_scale(glm::vec2 screen);
// A rectangle given in fractions of the `laid_out_on` layout, on `screen`: it keeps its size in
// layout pixels, scaled by layout_scale, and its place along each axis by the part of the layout
// its centre lies in: in the first third it keeps its distance from the near edge (left, top), in
// the last third from the far edge (right, bottom), between them its centre's fraction. So corner
// controls stay in their corners and middle ones in the middle. A rectangle spanning the layout's
// whole width or height still spans the screen's.
Rect fit_to_screen(Rect rect, glm::vec2 screen, glm::vec2 laid_out_on = reference_screen);

// The root of a tree of canvas UI. Controls under a canvas with a higher "sortOrder" are on top;
// within one order, later in load order is on top.
class Canvas : public Behaviour {
  FURROW_COMPONENT(Canvas)
 public:
  static void describe(ClassInfo<Canvas>& c);
  int sort_order() const { return sort_order_; }
  void set_sort_order(int order) { sort_order_ = order; }

 private:
  int sort_order_ = 0;
};

// The nearest Canvas on the object or its ancestors, or nullptr.
Canvas* canvas_of(const GameObject& object);

// A control the player touches: a button or a toggle.
class Selectable : public Behaviour {
 public:
  static constexpr const char* type_name() { return "Selectable"; }

  bool interactable() const { return interactable_; }
  void set_interactable(bool interactable) { interactable_ = interactable; }
  // Why the player cannot use the control now (inactive, disabled, not interactable), if so.
  std::optional<std::string> refusal() const;

  // What the control does on a finger going down or up on it, and on a completed click.
  virtual void pointer_down() {}
  virtual void pointer_up() {}
  virtual void click() = 0;

 protected:
  bool interactable_ = true;
};

// Scene fields: "interactable", "onClick", "onPointerDown", "onPointerUp" (click lists).
class Button : public Selectable {
  FURROW_COMPONENT(Button)
 public:
  static void describe(ClassInfo<Button>& c);

  ClickList& on_click() { return on_click_; }
  ClickList& on_pointer_down() { return on_pointer_down_; }
  ClickList& on_pointer_up() { return on_pointer_up_; }
  // Attaches an action that game code adds while running; it runs after the scene's click list.
  void add_listener(std::function<void()> action) { listeners_.push_back(std::move(action)); }
  void remove_all_listeners() { listeners_.clear(); }

  void pointer_down() override { run(on_pointer_down_, *this); }
  void pointer_up() override { run(on_pointer_up_, *this); }
  void click() override;

 private:
  ClickList on_click_;
  std::vector<std::function<void()>> listeners_;
  ClickList on_pointer_down_;
  ClickList on_pointer_up_;
};

// Scene fields: "isOn", "interactable", "onValueChanged". A click flips isOn; each change runs
// onValueChanged, whose int operations without an argument of their own get 1 (on) or 0 (off).
class Toggle : public Selectable {
  FURROW_COMPONENT(Toggle)
 public:
  static void describe(ClassInfo<Toggle>& c);

  bool is_on() const { return is_on_; }
  // Runs onValueChanged when the value changes.
  void set_is_on(bool on);
  void set_is_on_without_notify(bool on) { is_on_ = on; }
  ClickList& on_value_changed() { return on_value_changed_; }

  void click() override { set_is_on(!is_on_); }

 private:
  bool is_on_ = false;
  ClickList on_value_changed_;
};

// Scene fields: "text", "fontSize", "color" (RGBA 0…1), "alignment" (UpperLeft … LowerRight).
class Label : public Behaviour {
  FURROW_COMPONENT(Label)
 public:
  static void describe(ClassInfo<Label>& c);

  const std::string& text() const { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }
  int font_size() const { return font_size_; }
  void set_font_size(int size) { font_size_ = size; }
  glm::vec4 color() const { return color_; }
  void set_color(glm::vec4 color) { color_ = color; }
  TextAlignment alignment() const { return alignment_; }
  void set_alignment(TextAlignment alignment) { alignment_ = alignment; }
  bool drawn() const { return is_active_and_enabled(); }

 private:
  std::string text_;
  int font_size_ = 14;
  glm::vec4 color_{0.196f, 0.196f, 0.196f, 1};
  TextAlignment alignment_ = TextAlignment::upper_left;
};

// A number kept within 0…1 on every write; not-a-number becomes 0.
class UnitInterval {
 public:
  UnitInterval(float value = 1) : value_(std::isnan(value) ? 0 : std::clamp(value, 0.0f, 1.0f)) {}
  operator float() const { return value_; }

 private:
  float value_;
};

template <>
struct FieldCodec<UnitInterval> {
  static std::string type_name() { return "float 0..1"; }
  static void read(UnitInterval& v, const nlohmann::json& j, const RefReader& refs) {
    float value = 0;
    FieldCodec<float>::read(value, j, refs);
    v = value;
  }
  static nlohmann::json write(UnitInterval v, const RefWriter&) { return float(v); }
};

// How much of an image shows at a fill amount below 1; None shows it whole.
enum class FillMethod { none, horizontal, vertical, radial };

template <>
struct EnumNames<FillMethod> {
  static constexpr std::array names = {"None", "Horizontal", "Vertical", "Radial360"};
};

// Scene fields: "picture" (a texture name), "color", "fillAmount" (clamped to 0…1), "fillMethod".
// An image is drawn only while it is enabled and its object active.
class Image : public Behaviour {
  FURROW_COMPONENT(Image)
 public:
  static void describe(ClassInfo<Image>& c);

  const TextureRef& picture() const { return picture_; }
  void set_picture(TextureRef picture) { picture_ = std::move(picture); }
  glm::vec4 color() const { return color_; }
  void set_color(glm::vec4 color) { color_ = color; }
  float fill_amount() const { return fill_amount_; }
  void set_fill_amount(float amount) { fill_amount_ = amount; }
  FillMethod fill_method() const { return fill_method_; }
  void set_fill_method(FillMethod method) { fill_method_ = method; }
  bool drawn() const { return is_active_and_enabled(); }

 private:
  TextureRef picture_;
  glm::vec4 color_{1, 1, 1, 1};
  UnitInterval fill_amount_;
  FillMethod fill_method_ = FillMethod::none;
};

// A panel that keeps the player's eyes and fingers on itself while it is shown: the screen behind
// it is dimmed, and the canvas objects painted before it (the HUD, the driving buttons, an earlier
// panel) are hidden and take no taps, except its own ancestors. Nothing is switched off, so the
// behaviours that show and hide those objects go on as before. Scene field: "dim" (RGBA 0…1).
class ModalPanel : public Behaviour {
  FURROW_COMPONENT(ModalPanel)
 public:
  static void describe(ClassInfo<ModalPanel>& c);
  glm::vec4 dim() const { return dim_; }

 private:
  glm::vec4 dim_{0, 0, 0, 0.55f};
};

// What the topmost shown modal panel (the last one painted) leaves out of a frame.
struct ModalCover {
  const ModalPanel* modal = nullptr;  // none when no modal panel is shown
  std::unordered_set<const GameObject*> hidden;
  bool hides(const GameObject& object) const { return hidden.contains(&object); }
};

// The canvas objects active now, in painting order: canvases by sort order (ties in load order),
// each depth first; a canvas inside a canvas comes in its own order.
std::vector<const GameObject*> painting_order(const Runtime& runtime);
// Valid for the frame it is made in: it holds plain pointers.
ModalCover modal_cover(const Runtime& runtime);
// The same, for the objects of `painting_order` already listed.
ModalCover modal_cover(const std::vector<const GameObject*>& order);

// The control a touch at `point` (screen fractions) reaches: the topmost usable button or toggle
// with a rectangle containing the point, on an active canvas and not hidden by a modal panel;
// nullptr when there is none.
Selectable* hit_test(const Runtime& runtime, glm::vec2 point);

}  // namespace furrow
