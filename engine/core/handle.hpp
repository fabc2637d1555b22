#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace furrow {

class GameObject;
class Component;

// Thrown when code uses a handle to an object or component that no longer exists (or never did).
class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(const std::string& what, bool names_fields = false)
      : std::runtime_error(what), names_fields_(names_fields) {}
  // True once the message names the unresolved fields of the behaviour that failed, so the
  // runtime's error line adds none of its own.
  bool names_fields() const { return names_fields_; }

 private:
  bool names_fields_;
};

// A slot index plus the generation the slot had when the handle was made; generation 0 is "none".
struct SlotId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  friend bool operator==(SlotId, SlotId) = default;
};

// Resolve a slot to a live object or component of the running game, or nullptr.
GameObject* resolve_object(SlotId id);
Component* resolve_component(SlotId id);

// A handle to a scene object: survives frames, resolves to nothing once the object is destroyed.
class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(SlotId id) : id_(id) {}

  bool alive() const { return resolve_object(id_) != nullptr; }
  explicit operator bool() const { return alive(); }
  GameObject* try_get() const { return resolve_object(id_); }
  GameObject& get() const {
    if (auto* object = try_get()) return *object;
    throw MissingReference("missing object");
  }
  GameObject* operator->() const { return &get(); }
  GameObject& operator*() const { return get(); }

  SlotId id() const { return id_; }
  friend bool operator==(const ObjectRef&, const ObjectRef&) = default;

 private:
  SlotId id_;
};

// A handle to a component of type T. Built only from a T, so a Ref<Button> never holds a Label.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T& component);  // defined in component.hpp

  bool alive() const { return try_get() != nullptr; }
  explicit operator bool() const { return alive(); }
  T* try_get() const { return static_cast<T*>(resolve_component(id_)); }
  T& get() const {
    if (auto* component = try_get()) return *component;
    throw MissingReference("missing " + std::string(T::type_name()));
  }
  T* operator->() const { return &get(); }
  T& operator*() const { return get(); }

  SlotId id() const { return id_; }
  friend bool operator==(const Ref&, const Ref&) = default;

 private:
  SlotId id_;
};

}  // namespace furrow
