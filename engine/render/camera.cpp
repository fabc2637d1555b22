#include "engine/render/camera.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/runtime.hpp"
#include "engine/render/rendering.hpp"

namespace furrow {

void Camera::describe(ClassInfo<Camera>& c) {
  c.field("fieldOfView", &Camera::field_of_view_)
      .field("nearClipPlane", &Camera::near_)
      .field("farClipPlane", &Camera::far_)
      .field("depth", &Camera::depth_)
      .field("hiddenLayers", &Camera::hidden_layers_);
}

Camera* Camera::main() {
  return runtime().system<Rendering>().main_camera();
}

void Camera::on_enable() {
  runtime().system<Rendering>().add(*this);
  for (const std::string& name : hidden_layers_) runtime().layers().index(name);
}

void Camera::on_disable() {
  runtime().system<Rendering>().remove(*this);
}

std::uint32_t Camera::shown_layers() const {
  std::uint32_t shown = ~0u;
  for (const std::string& name : hidden_layers_) {
    try {
      shown &= ~(1u << runtime().layers().index(name));
    } catch (const DataError&) {
      // Reported once, when the camera was switched on.
    }
  }
  return shown;
}

glm::mat4 Camera::view_matrix() const {
  const GameObject& object = owner();
  glm::vec3 eye = object.position();
  return glm::lookAtLH(eye, eye + object.forward(), object.up());
}

glm::mat4 Camera::projection_matrix(float aspect) const {
  return glm::perspectiveLH_NO(glm::radians(field_of_view_), aspect, near_, far_);
}

}  // namespace furrow
