#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace furrow {

// A scene object: name, tag, layer, active flag, transform and components.
// The runtime owns every object; code keeps ObjectRef handles, never raw pointers.
class GameObject {
 public:
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool has_tag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void set_layer(int layer);
  // Layer changes of every object so far, so a cache of what each layer shows knows to refresh.
  static std::uint64_t layer_changes() { return layer_changes_; }

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  // Runs the on_create/on_enable or on_disable hooks of the subtree at once.
  void set_active(bool active);

  // Keeps this root object alive across scene loads.
  void keep_alive();
  bool kept_alive() const { return keep_alive_; }

  ObjectRef ref() const { return ObjectRef(id_); }
  std::string path() const;

  // Transform. Positions in metres, rotations as quaternions; forward is +Z, up is +Y.
  glm::vec3 local_position() const { return local_position_; }
  void set_local_position(glm::vec3 position) {
    local_position_ = position;
    mark_moved();
  }
  glm::quat local_rotation() const { return local_rotation_; }
  void set_local_rotation(glm::quat rotation) {
    local_rotation_ = rotation;
    mark_moved();
  }
  glm::vec3 local_scale() const { return local_scale_; }
  void set_local_scale(glm::vec3 scale) {
    local_scale_ = scale;
    mark_moved();
  }

  glm::vec3 position() const;
  void set_position(glm::vec3 world_position);
  glm::quat rotation() const;
  void set_rotation(glm::quat world_rotation);
  // Kept from the last call until this object or one above it moves.
  const glm::mat4& world_matrix() const;

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  // Turns the object so that forward points at `target`, with `up_hint` as the up direction.
  void look_at(glm::vec3 target, glm::vec3 up_hint = {0, 1, 0});
  // Rotates the object by `degrees` about `axis` through the world point `point`.
  void rotate_around(glm::vec3 point, glm::vec3 axis, float degrees);

  ObjectRef parent() const { return parent_; }
  // Re-parents the object; by default its world position, rotation and scale stay as they are.
  void set_parent(ObjectRef parent, bool keep_world = true);
  const std::vector<ObjectRef>& children() const { return children_; }
  // The first child with that name, or a missing handle.
  ObjectRef child(std::string_view name) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The first component of type T (or derived from it), or nullptr.
  template <class T>
  T* get() const {
    for (const auto& component : components_) {
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }
  // The first component of type T; throws MissingReference when there is none.
  template <class T>
  T& require() const {
    if (auto* found = get<T>()) return *found;
    throw MissingReference(std::string("no ") + T::type_name() + " on " + path());
  }
  template <class T>
  Ref<T> ref_to() const {
    if (auto* found = get<T>()) return Ref<T>(*found);
    return {};
  }

 private:
  friend class Runtime;
  // The world matrices of this subtree are out of date. A stale object's subtree is all stale,
  // so the walk stops at the first object already marked.
  void mark_moved();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  bool keep_alive_ = false;
  bool destroy_pending_ = false;
  int scene_ = 0;
  SlotId id_;
  SlotId template_;  // the template this object was cloned from, if any
  glm::vec3 local_position_{0};
  glm::quat local_rotation_{1, 0, 0, 0};
  glm::vec3 local_scale_{1};
  mutable glm::mat4 world_{1};
  mutable bool world_stale_ = true;
  ObjectRef parent_;
  std::vector<ObjectRef> children_;
  std::vector<std::unique_ptr<Component>> components_;
  static inline std::uint64_t layer_changes_ = 0;
};

// Moves `current` towards `target` by at most `max_delta`, never past it.
glm::vec3 move_towards(glm::vec3 current, glm::vec3 target, float max_delta);
// A rotation from Euler angles in degrees, applied about Z, then X, then Y.
glm::quat euler_degrees(glm::vec3 degrees);
glm::vec3 to_euler_degrees(glm::quat rotation);

}  // namespace furrow
