/*
 * Turns a camera's settings and its object's pose into what drawing needs: a viewport, a layer
 * mask, and view and projection matrices. A camera is known to the Rendering system only while
 * enabled. The matrices are computed afresh on each call, so they follow the object without any
 * update step.
 */
#include "engine/render/camera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/runtime.hpp"
#include "engine/render/rendering.hpp"

namespace furrow {

void Camera::describe(ClassInfo<Camera>& c) {
  c.field("fieldOfView", &Camera::field_of_view_)
      .field("nearClipPlane", &Camera::near_)
      .field("farClipPlane", &Camera::far_)
      .field("depth", &Camera::depth_)
      .field("hiddenLayers", &Camera::hidden_layers_)
      .field("shownLayers", &Camera::only_layers_)
      .field("viewport", &Camera::viewport_)
      .field("squareViewport", &Camera::square_)
      .field("lensShift", &Camera::lens_shift_);
}

glm::vec4 Camera::viewport_on(glm::vec2 screen) const {
  if (!square_ || screen.x <= 0 || screen.y <= 0) return viewport_;
  // The side is a share of the shorter screen edge, and the viewport's own width is ignored. A
  // height of 0.5 on 1920x1080 gives 540 pixels, so the width is 0.28125 and the height 0.5.
  const float side = viewport_.w * std::min(screen.x, screen.y);
  return {viewport_.x, viewport_.y, side / screen.x, side / screen.y};
}

Camera* Camera::main() {
  return runtime().system<Rendering>().main_camera();
}

void Camera::on_enable() {
  runtime().system<Rendering>().add(*this);
  // The indices are dropped; the lookups are made so that an unknown layer name shows up here.
  for (const std::string& name : hidden_layers_) runtime().layers().index(name);
  for (const std::string& name : only_layers_) runtime().layers().index(name);
}

void Camera::on_disable() {
  runtime().system<Rendering>().remove(*this);
}

namespace {

// The layer bits of the names that exist; a missing name was reported when the camera came on.
std::uint32_t layer_bits(const std::vector<std::string>& names) {
  std::uint32_t bits = 0;
  for (const std::string& name : names) {
    try {
      bits |= 1u << runtime().layers().index(name);
    } catch (const DataError&) {
    }
  }
  return bits;
}

}  // namespace

std::uint32_t Camera::shown_layers() const {
  // No shown layers means all layers. Hidden ones are removed last, so a layer on both lists is
  // hidden.
  std::uint32_t shown = only_layers_.empty() ? ~0u : layer_bits(only_layers_);
  return shown & ~layer_bits(hidden_layers_);
}

glm::mat4 Camera::view_matrix() const {
  const GameObject& object = owner();
  glm::vec3 eye = object.position();
  // The target is one step along the forward direction; only the direction matters.
  return glm::lookAtLH(eye, eye + object.forward(), object.up());
}

float Camera::vertical_field_of_view(float aspect) const {
  const float field = glm::radians(field_of_view_);
  if (aspect >= 1) return field;
  // On a screen taller than wide the configured angle applies to the width, so the sides are not
  // cut off. With 60 degrees and aspect 0.5 the vertical angle is about 98.2 degrees.
  return 2 * std::atan(std::tan(field / 2) / aspect);
}

glm::mat4 Camera::projection_matrix(float aspect) const {
  // Left-handed like the view matrix, with depth running from -1 to 1 after the divide.
  glm::mat4 projection = glm::perspectiveLH_NO(vertical_field_of_view(aspect), aspect, near_, far_);
  // Clip w is the view depth here, so this adds the same height to every point's screen place:
  // the view's height spans 2 in normalised device coordinates.
  projection[2][1] += 2 * lens_shift_;
  return projection;
}

}  // namespace furrow
