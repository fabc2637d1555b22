/*
 * Does the transform maths and name lookups of a scene object, and hands changes of activity or
 * parent to the runtime. Local position, rotation and scale are what is stored; world values are
 * worked out through the parents. The world matrix is cached: setters mark a subtree stale, and
 * the next read rebuilds only what it needs.
 */
#include "engine/core/game_object.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/runtime.hpp"

namespace furrow {

void GameObject::set_layer(int layer) {
  if (layer < 0 || layer >= Layers::count) throw std::out_of_range("layer out of range");
  if (layer == layer_) return;
  layer_ = layer;
  ++layer_changes_;
}

void GameObject::set_active(bool active) {
  runtime().set_active(*this, active);
}

void GameObject::keep_alive() {
  runtime().keep_alive(*this);
}

std::string GameObject::path() const {
  std::string result = "/" + name_;
  for (GameObject* p = parent_.try_get(); p; p = p->parent_.try_get()) {
    result = "/" + p->name_ + result;
  }
  return result;
}

const glm::mat4& GameObject::world_matrix() const {
  if (!world_stale_) return world_;
  // Read right to left: scale first, then rotation, then the move.
  glm::mat4 local = glm::translate(glm::mat4(1), local_position_) *
                    glm::mat4_cast(local_rotation_) * glm::scale(glm::mat4(1), local_scale_);
  GameObject* parent = parent_.try_get();
  // The parent is brought up to date first, so a fresh object always has fresh ancestors.
  // mark_moved relies on this when it stops at a stale object.
  world_ = parent ? parent->world_matrix() * local : local;
  world_stale_ = false;
  return world_;
}

void GameObject::mark_moved() {
  if (world_stale_) return;
  world_stale_ = true;
  // Noted only on the change from fresh to stale, so repeated moves add nothing until the matrix
  // is read again.
  Runtime::note_moved(id_);
  for (const auto& child : children_) {
    if (GameObject* object = child.try_get()) object->mark_moved();
  }
}

glm::vec3 GameObject::position() const {
  GameObject* parent = parent_.try_get();
  return parent ? glm::vec3(parent->world_matrix() * glm::vec4(local_position_, 1))
                : local_position_;
}

void GameObject::set_position(glm::vec3 world_position) {
  GameObject* parent = parent_.try_get();
  set_local_position(
      parent ? glm::vec3(glm::inverse(parent->world_matrix()) * glm::vec4(world_position, 1))
             : world_position);
}

glm::quat GameObject::rotation() const {
  GameObject* parent = parent_.try_get();
  // Only quaternions are combined, so a parent's scale cannot distort the result.
  return parent ? parent->rotation() * local_rotation_ : local_rotation_;
}

void GameObject::set_rotation(glm::quat world_rotation) {
  GameObject* parent = parent_.try_get();
  set_local_rotation(
      glm::normalize(parent ? glm::inverse(parent->rotation()) * world_rotation : world_rotation));
}

void GameObject::look_at(glm::vec3 target, glm::vec3 up_hint) {
  glm::vec3 direction = target - position();
  if (glm::length(direction) < 1e-6f) return;
  direction = glm::normalize(direction);
  glm::vec3 up = glm::normalize(up_hint);
  // An up direction parallel to the view leaves the roll undefined. Looking straight up with the
  // default hint takes +Z as up instead.
  if (std::abs(glm::dot(direction, up)) > 0.9999f)
    up = std::abs(direction.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
  set_rotation(glm::quatLookAtLH(direction, up));
}

void GameObject::rotate_around(glm::vec3 point, glm::vec3 axis, float degrees) {
  glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  set_position(point + turn * (position() - point));
  set_rotation(turn * rotation());
}

void GameObject::set_parent(ObjectRef parent, bool keep_world) {
  runtime().set_parent(*this, parent, keep_world);
}

ObjectRef GameObject::child(std::string_view name) const {
  for (const auto& c : children_) {
    if (c.alive() && c->name() == name) return c;
  }
  return {};
}

glm::vec3 move_towards(glm::vec3 current, glm::vec3 target, float max_delta) {
  glm::vec3 delta = target - current;
  float distance = glm::length(delta);
  // From 0 to 10 with a step of 3 gives 3; a step of 12 gives 10. The zero test prevents a
  // division by zero when the step is negative.
  if (distance <= max_delta || distance == 0) return target;
  return current + delta / distance * max_delta;
}

glm::quat euler_degrees(glm::vec3 degrees) {
  glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 to_euler_degrees(glm::quat rotation) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // m[column][row]; the rotation is Ry * Rx * Rz.
  float x = std::asin(glm::clamp(-m[2][1], -1.0f, 1.0f));
  float y, z;
  // Near x = 90 or -90 degrees, y and z turn about the same axis, so the whole turn goes into y
  // and z becomes 0.
  if (std::abs(m[2][1]) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    // Angles are given from 0 up to 360: -90 becomes 270, and a value a hair below 360 counts as
    // 0.
    if (degrees[i] < 0) degrees[i] += 360;
    if (degrees[i] >= 359.9995f) degrees[i] = 0;
  }
  return degrees;
}

}  // namespace furrow
