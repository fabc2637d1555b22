#pragma once

#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/behaviour.hpp"
#include "engine/data/registry.hpp"

namespace furrow {

// An axis-aligned box in world space.
struct Bounds {
  glm::vec3 min{0};
  glm::vec3 max{0};

  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
  bool contains(glm::vec3 point) const;
};

// A ray from `origin` along the unit vector `direction`.
struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};
};

// Where a ray enters a shape.
struct RayHit {
  float distance = 0;
  glm::vec3 point{0};
  glm::vec3 normal{0};
};

// A collision shape on its object, placed by the object's transform (scale and rotation of every
// ancestor included). The headless model answers bounds, containment and ray casts; the physics
// back end simulates the same shapes. A ray that starts inside a shape does not hit it.
class Collider : public Behaviour {
 public:
  static constexpr const char* type_name() { return "Collider"; }

  void on_enable() override;
  void on_disable() override;

  glm::vec3 center() const { return center_; }
  void set_center(glm::vec3 center) {
    center_ = center;
    ++revision_;
  }
  bool is_trigger() const { return is_trigger_; }
  void set_trigger(bool trigger) {
    is_trigger_ = trigger;
    ++revision_;
  }

  // Counts the changes of shape or trigger flag, so the physics world knows to rebuild.
  int revision() const { return revision_; }

  virtual Bounds world_bounds() const = 0;
  virtual bool contains(glm::vec3 world_point) const = 0;
  virtual std::optional<RayHit> raycast(const Ray& ray, float max_distance) const = 0;

 protected:
  glm::vec3 center_{0};
  bool is_trigger_ = false;
  int revision_ = 0;
};

// In scene files: "center", "size" (local, metres), "isTrigger".
class BoxCollider : public Collider {
  FURROW_COMPONENT(BoxCollider)
 public:
  static void describe(ClassInfo<BoxCollider>& c);

  glm::vec3 size() const { return size_; }
  void set_size(glm::vec3 size) {
    size_ = size;
    ++revision_;
  }

  Bounds world_bounds() const override;
  bool contains(glm::vec3 world_point) const override;
  std::optional<RayHit> raycast(const Ray& ray, float max_distance) const override;

 private:
  glm::vec3 size_{1};
};

// In scene files: "center", "radius", "isTrigger". The radius grows with the largest scale axis.
class SphereCollider : public Collider {
  FURROW_COMPONENT(SphereCollider)
 public:
  static void describe(ClassInfo<SphereCollider>& c);

  float radius() const { return radius_; }
  void set_radius(float radius) {
    radius_ = radius;
    ++revision_;
  }
  glm::vec3 world_center() const;
  float world_radius() const;

  Bounds world_bounds() const override;
  bool contains(glm::vec3 world_point) const override;
  std::optional<RayHit> raycast(const Ray& ray, float max_distance) const override;

 private:
  float radius_ = 0.5f;
};

// The local axis a capsule runs along.
enum class Axis { x, y, z };

template <>
struct EnumNames<Axis> {
  static constexpr std::array names = {"X", "Y", "Z"};
};

// In scene files: "center", "radius", "height" (end to end, caps included), "direction" ("X",
// "Y" or "Z"), "isTrigger". The radius grows with the larger of the two other scale axes.
class CapsuleCollider : public Collider {
  FURROW_COMPONENT(CapsuleCollider)
 public:
  static void describe(ClassInfo<CapsuleCollider>& c);

  float radius() const { return radius_; }
  void set_radius(float radius) {
    radius_ = radius;
    ++revision_;
  }
  float height() const { return height_; }
  void set_height(float height) {
    height_ = height;
    ++revision_;
  }
  Axis direction() const { return direction_; }
  void set_direction(Axis axis) {
    direction_ = axis;
    ++revision_;
  }

  // The world segment between the centres of the two caps, and the world radius.
  struct Segment {
    glm::vec3 a{0};
    glm::vec3 b{0};
    float radius = 0;
  };
  Segment world_segment() const;

  Bounds world_bounds() const override;
  bool contains(glm::vec3 world_point) const override;
  std::optional<RayHit> raycast(const Ray& ray, float max_distance) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  Axis direction_ = Axis::y;
};

}  // namespace furrow
