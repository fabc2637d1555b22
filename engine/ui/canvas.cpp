/*
 * Turns UI rectangles, held as fractions of the screen or of a parent, into places on the real
 * screen, and finds the control a touch lands on. screen_rect() picks the portrait or ordinary
 * rectangle, lets a Stack on the parent shift it, then climbs to the outermost rectangle, where
 * fit_to_screen() adapts it to the screen's shape. hit_test() derives from the painting order what
 * a modal panel covers, then tests the other controls by their screen rectangles.
 */
#include "engine/ui/canvas.hpp"

#include <utility>

#include "engine/core/runtime.hpp"
#include "engine/ui/input.hpp"

namespace furrow {

void RectTransform::describe(ClassInfo<RectTransform>& c) {
  c.field("x", &RectTransform::x_)
      .field("y", &RectTransform::y_)
      .field("width", &RectTransform::width_)
      .field("height", &RectTransform::height_)
      .field("portrait", &RectTransform::portrait_)
      .field("space", &RectTransform::space_);
}

// Leaves portrait_ alone, so an object with a portrait rectangle does not move on a portrait
// screen.
void RectTransform::set_rect(Rect rect) {
  x_ = rect.x;
  y_ = rect.y;
  width_ = rect.width;
  height_ = rect.height;
}

float layout_scale(glm::vec2 screen) {
  const glm::vec2 layout = layout_screen(screen);
  // The smaller ratio keeps the layout inside the screen on both axes: a 1000x500 layout on a
  // 2000x800 screen gives min(2, 1.6) = 1.6.
  return std::min(screen.x / layout.x, screen.y / layout.y);
}

namespace {

// One axis of fit_to_screen: where a span of the layout starts and how long it is on the screen,
// both in fractions; `to_screen` turns a layout fraction into a screen fraction of the same size.
std::pair<float, float> fit_span(float start, float length, float to_screen) {
  constexpr float spans = 0.98f;  // a rectangle this wide (or high) is meant to fill the screen
  if (length >= spans) return {start, length};
  const float fitted = length * to_screen;
  const float centre = start + length / 2;
  // A span keeps its scaled distance to the edge it is near. With to_screen 0.5, start 0.1 and
  // length 0.2 become 0.05 and 0.1; start 0.7 has a right gap of 0.1, which shrinks to 0.05, so it
  // moves to 0.85. A span centred in the middle third keeps its centre instead.
  if (centre < 1.0f / 3) return {start * to_screen, fitted};
  if (centre > 2.0f / 3) return {1 - (1 - start - length) * to_screen - fitted, fitted};
  return {centre - fitted / 2, fitted};
}

}  // namespace

Rect fit_to_screen(Rect rect, glm::vec2 screen, glm::vec2 laid_out_on) {
  // Layout fraction to layout units, to pixels, to screen fraction. Half of a 1000-wide layout at
  // scale 1.6 is 800 pixels, or 0.4 of a 2000-wide screen, so the factor is 0.8.
  const glm::vec2 to_screen = laid_out_on / screen * layout_scale(screen);
  const auto [x, width] = fit_span(rect.x, rect.width, to_screen.x);
  const auto [y, height] = fit_span(rect.y, rect.height, to_screen.y);
  return {x, y, width, height};
}

Rect RectTransform::placement(bool portrait) const {
  return portrait && has_portrait() ? Rect{portrait_.x, portrait_.y, portrait_.z, portrait_.w}
                                    : rect();
}

Rect RectTransform::screen_rect() const {
  const glm::vec2 screen(runtime().screen_size());
  const bool portrait = is_portrait(screen);
  Rect placed = placement(portrait);
  if (space_ == RectSpace::parent) {
    // Ancestors without a rectangle are skipped. The recursion means only the outermost rectangle
    // is fitted to the screen; fitting inner ones too would scale them twice.
    for (ObjectRef up = owner().parent(); up; up = up->parent()) {
      auto* outer = up->get<RectTransform>();
      if (!outer) continue;
      // A stack arranges its direct children only, so one found further up is not asked.
      const auto* stack = up == owner().parent() ? up->get<Stack>() : nullptr;
      if (stack) placed = stack->place(*this, placed, portrait);
      return placed.within(outer->screen_rect());
    }
  }
  // The reference screen must match the rectangle placement() chose: an object without a portrait
  // rectangle is still measured against the ordinary one.
  const bool tall = portrait && has_portrait();
  return fit_to_screen(placed, screen, tall ? portrait_reference_screen : reference_screen);
}

void Stack::describe(ClassInfo<Stack>& c) {
  c.field("axis", &Stack::axis_).field("spacing", &Stack::spacing_);
}

Rect Stack::place(const RectTransform& child, Rect placed, bool portrait) const {
  const bool vertical = axis_ == StackAxis::vertical;
  // Negative means no sibling has been counted yet; the first one counted sets where the row
  // starts.
  float at = -1;
  for (const ObjectRef& sibling : owner().children()) {
    const GameObject* other = sibling.try_get();
    if (!other || !other->active_self()) continue;
    const auto* rect = other->get<RectTransform>();
    if (!rect || rect->space() != RectSpace::parent) continue;
    // Uses placement(), not screen_rect(), which would call back into this method without end.
    const Rect r = rect->placement(portrait);
    if (at < 0) at = vertical ? r.y : r.x;
    if (rect == &child) break;
    // With a first child at 0.1, heights of 0.2 and spacing 0.05, the next ones start at 0.35 and
    // 0.6. Inactive siblings were skipped above and leave no gap.
    at += (vertical ? r.height : r.width) + spacing_;
  }
  if (at < 0) return placed;
  (vertical ? placed.y : placed.x) = at;
  return placed;
}

void Canvas::describe(ClassInfo<Canvas>& c) {
  c.field("sortOrder", &Canvas::sort_order_);
}

Canvas* canvas_of(const GameObject& object) {
  for (const GameObject* at = &object; at; at = at->parent().try_get()) {
    if (auto* canvas = at->get<Canvas>()) return canvas;
  }
  return nullptr;
}

// The checks run from the object to the control, so the first obstacle is the one reported.
// reach() uses only whether there is a reason.
std::optional<std::string> Selectable::refusal() const {
  const GameObject& object = owner();
  if (!object.active_in_hierarchy()) return object.path() + " is inactive";
  std::string who = std::string(class_name()) + " on " + object.path();
  if (!enabled()) return who + " is disabled";
  if (!interactable_) return who + " is not interactable";
  return std::nullopt;
}

void Button::describe(ClassInfo<Button>& c) {
  c.field("interactable", &Button::interactable_)
      .field("onClick", &Button::on_click_)
      .field("onPointerDown", &Button::on_pointer_down_)
      .field("onPointerUp", &Button::on_pointer_up_);
}

void Button::click() {
  // The copy below is taken after these actions, so it includes any listener they add.
  run(on_click_, *this);
  // A copy: a listener may add or remove listeners.
  const auto listeners = listeners_;
  for (const auto& listener : listeners) runtime().guarded(*this, "onClick listener", listener);
}

void Toggle::describe(ClassInfo<Toggle>& c) {
  c.field("isOn", &Toggle::is_on_)
      .field("interactable", &Toggle::interactable_)
      .field("onValueChanged", &Toggle::on_value_changed_);
}

void Toggle::set_is_on(bool on) {
  if (on == is_on_) return;
  // Stored before the handlers run, so they see the new state, and a handler that sets the same
  // value again returns early instead of looping.
  is_on_ = on;
  run(on_value_changed_, *this, on ? 1 : 0);
}

void Label::describe(ClassInfo<Label>& c) {
  c.field("text", &Label::text_)
      .field("fontSize", &Label::font_size_)
      .field("color", &Label::color_)
      .field("alignment", &Label::alignment_);
}

void Image::describe(ClassInfo<Image>& c) {
  c.field("picture", &Image::picture_)
      .field("color", &Image::color_)
      .field("fillAmount", &Image::fill_amount_)
      .field("fillMethod", &Image::fill_method_);
}

void ModalPanel::describe(ClassInfo<ModalPanel>& c) {
  c.field("dim", &ModalPanel::dim_);
}

namespace {

void add_painted(const GameObject& object, std::vector<const GameObject*>& out) {
  if (!object.active_in_hierarchy()) return;
  out.push_back(&object);
  for (const ObjectRef& child : object.children()) {
    const GameObject* inner = child.try_get();
    // A nested canvas is left to its own walk from painting_order(); following it here would list
    // its objects twice and ignore its sort order.
    if (inner && !inner->get<Canvas>()) add_painted(*inner, out);
  }
}

bool is_ancestor(const GameObject& up, const GameObject& object) {
  for (const GameObject* at = object.parent().try_get(); at; at = at->parent().try_get()) {
    if (at == &up) return true;
  }
  return false;
}

}  // namespace

std::vector<const GameObject*> painting_order(const Runtime& runtime) {
  std::vector<const Canvas*> canvases;
  for (const Behaviour* behaviour : runtime.behaviours_of("Canvas")) {
    if (behaviour->is_active_and_enabled()) {
      canvases.push_back(static_cast<const Canvas*>(behaviour));
    }
  }
  // Stable, so canvases of equal order keep the sequence the runtime gave them.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sort_order() < b->sort_order();
  });
  std::vector<const GameObject*> order;
  for (const Canvas* canvas : canvases) add_painted(canvas->owner(), order);
  return order;
}

ModalCover modal_cover(const Runtime& runtime) {
  return modal_cover(painting_order(runtime));
}

ModalCover modal_cover(const std::vector<const GameObject*>& order) {
  ModalCover cover;
  std::size_t at = order.size();
  // Searches from the end, since the modal painted last is the one on top.
  for (std::size_t i = order.size(); i-- > 0;) {
    const auto* modal = order[i]->get<ModalPanel>();
    if (modal && modal->is_active_and_enabled()) {
      cover.modal = modal;
      at = i;
      break;
    }
  }
  if (!cover.modal) return cover;
  for (std::size_t i = 0; i < at; ++i) {
    // Ancestors stay visible because the modal sits inside them. If a canvas holds A, B and a
    // modal within B, only A is hidden; whatever is painted after the modal is untouched.
    if (!is_ancestor(*order[i], *order[at])) cover.hidden.insert(order[i]);
  }
  return cover;
}

namespace {

// Whether a touch at `point` can reach `control`, and the sort order of its canvas if so.
std::optional<int> reach(const Selectable& control, glm::vec2 point) {
  if (control.refusal()) return std::nullopt;
  const GameObject& object = control.owner();
  const auto* rect = object.get<RectTransform>();
  const Canvas* canvas = canvas_of(object);
  // Only the nearest canvas counts, for both the enabled check and the sort order.
  if (!rect || !canvas || !canvas->is_active_and_enabled()) return std::nullopt;
  if (!rect->screen_rect().contains(point)) return std::nullopt;
  return canvas->sort_order();
}

}  // namespace

Selectable* hit_test(const Runtime& runtime, glm::vec2 point) {
  Selectable* top = nullptr;
  // Has no meaning until top is set, so the first hit is accepted even on a canvas with a negative
  // order.
  int top_order = 0;
  const ModalCover cover = modal_cover(runtime);
  for (Selectable* control : runtime.components_of<Selectable>()) {
    const GameObject& object = control->owner();
    // An object answers touches with its first control only.
    if (object.get<Selectable>() != control || cover.hides(object)) continue;
    std::optional<int> order = reach(*control, point);
    // Later in load order wins ties, so >=.
    if (order && (!top || *order >= top_order)) {
      top = control;
      top_order = *order;
    }
  }
  return top;
}

}  // namespace furrow
