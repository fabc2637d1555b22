#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/behaviour.hpp"
#include "engine/data/registry.hpp"

namespace furrow {

// A view of the scene from its object, looking along the object's forward (+Z) with +Y up.
// In scene files: "fieldOfView" (degrees, up the view, or across it on a view taller than
// wide), "nearClipPlane", "farClipPlane" (metres), "depth" (cameras with a higher depth draw
// later, on top), "hiddenLayers" (names of layers whose objects this camera does not show, such
// as a radar's own layer), "shownLayers" (when given, the only layers it shows), "viewport"
// ([x, y, width, height] in screen fractions from the top left; a camera with a smaller viewport
// is an inset view, such as a radar, drawn over the screen's own camera), "squareViewport" (true
// keeps an inset square on any screen: its side is the viewport's height fraction of the
// screen's shorter side, from the same top left corner), "lensShift" (the fraction of the view's
// height by which the picture is moved up: a camera that looks level but sits high shows the
// ground under it, as a shifted lens does, without turning).
class Camera : public Behaviour {
  FURROW_COMPONENT(Camera)
 public:
  static void describe(ClassInfo<Camera>& c);

  // The camera the game sees through: among the enabled cameras on active objects, those tagged
  // "MainCamera" first, then the highest depth; null when there is none.
  static Camera* main();

  // Also throws DataError for a hidden layer's name that does not exist.
  void on_enable() override;
  void on_disable() override;

  float field_of_view() const { return field_of_view_; }
  void set_field_of_view(float degrees) { field_of_view_ = degrees; }
  float near_clip() const { return near_; }
  void set_near_clip(float metres) { near_ = metres; }
  float far_clip() const { return far_; }
  void set_far_clip(float metres) { far_ = metres; }
  float depth() const { return depth_; }
  void set_depth(float depth) { depth_ = depth; }
  void set_hidden_layers(std::vector<std::string> names) { hidden_layers_ = std::move(names); }
  void set_shown_layers(std::vector<std::string> names) { only_layers_ = std::move(names); }
  glm::vec4 viewport() const { return viewport_; }
  void set_viewport(glm::vec4 viewport) { viewport_ = viewport; }
  void set_square_viewport(bool square) { square_ = square; }
  float lens_shift() const { return lens_shift_; }
  void set_lens_shift(float fraction) { lens_shift_ = fraction; }
  // The viewport on a screen of `screen` pixels, made square when the camera asks for it.
  glm::vec4 viewport_on(glm::vec2 screen) const;
  // Whether it draws into part of the screen only, over the screen's own camera.
  bool is_inset() const { return viewport_ != glm::vec4(0, 0, 1, 1); }
  // The layers shown, one bit per layer. A hidden layer's name that does not exist hides
  // nothing; switching the camera on reports it.
  std::uint32_t shown_layers() const;

  // World to view space (left-handed, like the scene: +X right, +Y up, +Z forward).
  glm::mat4 view_matrix() const;
  // The vertical field of view, in radians, of a view of that width over height: the scene's
  // "fieldOfView" spans the shorter side, so a view taller than wide (a phone held upright) sees
  // as much across its width as a lying one sees up its height, instead of a slot of the world.
  float vertical_field_of_view(float aspect) const;
  // View to clip space for a screen of that width over height.
  glm::mat4 projection_matrix(float aspect) const;

 private:
  float field_of_view_ = 60;
  float near_ = 0.3f;
  float far_ = 1000;
  float depth_ = 0;
  std::vector<std::string> hidden_layers_;
  std::vector<std::string> only_layers_;
  glm::vec4 viewport_{0, 0, 1, 1};
  bool square_ = false;
  float lens_shift_ = 0;  // of the view's height, upwards
};

}  // namespace furrow
