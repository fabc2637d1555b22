#pragma once

#include <string_view>

#include "engine/core/handle.hpp"

namespace furrow {

// Names a component class for the registry, scene files and error lines; put it first in the body.
#define FURROW_COMPONENT(Class)              \
 public:                                     \
  static constexpr const char* type_name() { \
    return #Class;                           \
  }                                          \
  const char* class_name() const override {  \
    return type_name();                      \
  }                                          \
                                             \
 private:

// Anything attached to a scene object: behaviours and the engine's own parts (colliders,
// labels...).
class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  static constexpr const char* type_name() { return "Component"; }
  virtual const char* class_name() const = 0;

  ObjectRef object() const { return object_; }
  GameObject& owner() const { return object_.get(); }
  SlotId id() const { return id_; }

 private:
  friend class Runtime;
  ObjectRef object_;
  SlotId id_;
};

template <class T>
Ref<T>::Ref(T& component) : id_(component.id()) {}

}  // namespace furrow
