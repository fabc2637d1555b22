/*
 * Answers bounds, containment and ray casts for box, sphere and capsule shapes, computing each
 * from the owner's world matrix at call time, so nothing is cached between calls. The box tests
 * points and rays in its own local space through the inverse matrix, while the sphere and capsule
 * are first turned into world-space centres and radii. Ray casts find the nearest entry, reject
 * one beyond the caller's distance and build the result through one shared helper. Enabling a
 * collider adds it to Physics and disabling removes it.
 */
#include "engine/physics/colliders.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/runtime.hpp"
#include "engine/physics/physics.hpp"

namespace furrow {

namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
// Slack for the containment tests, so rounding does not lose a point on the surface; local units
// for the box, world units for the others.
constexpr float epsilon = 1e-5f;

// The inverse of a world matrix, or none when a zero scale flattens the shape.
std::optional<glm::mat4> inverse_of(const glm::mat4& m) {
  // Without shear the determinant is the product of the three scales: a uniform scale of 0.00001
  // gives 1e-15 and counts as flat.
  if (std::abs(glm::determinant(m)) < 1e-12f) return std::nullopt;
  return glm::inverse(m);
}

// The first three columns are the local axes in world space, so their lengths are the scales.
float largest_axis_scale(const glm::mat4& m) {
  return std::max(
      {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

glm::vec3 closest_on_segment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
  glm::vec3 ab = b - a;
  float length2 = glm::dot(ab, ab);
  // The clamp keeps the result between the ends. A segment of zero length, as a capsule no taller
  // than it is wide has, would divide by zero and yields `a` instead.
  float t = length2 > 0 ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return a + ab * t;
}

// Where a ray from outside the sphere enters it, if ahead.
std::optional<float> enter_sphere(const Ray& ray, glm::vec3 center, float radius) {
  glm::vec3 oc = ray.origin - center;
  // With a unit direction the quadratic's leading term is 1, and its smaller root is the entry.
  // From 5 away, straight at a sphere of radius 1: b = -5, c = 24, t = 5 - 1 = 4.
  float b = glm::dot(oc, ray.direction);
  float c = glm::dot(oc, oc) - radius * radius;
  float discriminant = b * b - c;
  if (discriminant < 0) return std::nullopt;
  float t = -b - std::sqrt(discriminant);
  if (t < 0) return std::nullopt;
  return t;
}

// Where a ray from outside enters the side of the capsule's cylinder, between the caps.
std::optional<float> enter_cylinder(const Ray& ray, glm::vec3 a, glm::vec3 b, float radius) {
  glm::vec3 ba = b - a;
  glm::vec3 oa = ray.origin - a;
  float baba = glm::dot(ba, ba);
  float bard = glm::dot(ba, ray.direction);
  float baoa = glm::dot(ba, oa);
  // Near zero when the ray runs parallel to the axis; such a ray can enter only through a cap,
  // which the sphere tests cover.
  float k2 = baba - bard * bard;
  if (baba <= 0 || std::abs(k2) < 1e-9f) return std::nullopt;
  float k1 = baba * glm::dot(oa, ray.direction) - baoa * bard;
  float k0 = baba * glm::dot(oa, oa) - baoa * baoa - radius * radius * baba;
  float h = k1 * k1 - k2 * k0;
  if (h < 0) return std::nullopt;
  float t = (-k1 - std::sqrt(h)) / k2;
  // The hit's projection on the axis, scaled so that it runs from 0 at `a` to baba at `b`; outside
  // that range the caps decide.
  float along = baoa + t * bard;
  if (t < 0 || along <= 0 || along >= baba) return std::nullopt;
  return t;
}

RayHit hit_at(const Ray& ray, float t, glm::vec3 normal) {
  return {t, ray.origin + ray.direction * t, glm::normalize(normal)};
}

}  // namespace

bool Bounds::contains(glm::vec3 point) const {
  return glm::all(glm::greaterThanEqual(point, min)) && glm::all(glm::lessThanEqual(point, max));
}

void Collider::on_enable() {
  runtime().system<Physics>().add(*this);
}

void Collider::on_disable() {
  runtime().system<Physics>().remove(*this);
}

// ---- box

void BoxCollider::describe(ClassInfo<BoxCollider>& c) {
  c.field("center", &BoxCollider::center_)
      .field("size", &BoxCollider::size_)
      .field("isTrigger", &BoxCollider::is_trigger_);
}

Bounds BoxCollider::world_bounds() const {
  glm::mat4 m = owner().world_matrix();
  glm::vec3 half = size_ * 0.5f;
  // Starts inside out, so the first corner replaces both limits.
  Bounds bounds{glm::vec3(inf), glm::vec3(-inf)};
  for (int corner = 0; corner < 8; ++corner) {
    // Bits 0, 1 and 2 of `corner` pick the sides in x, y and z: corner 5 is (1, -1, 1).
    glm::vec3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
    glm::vec3 world(m * glm::vec4(center_ + half * sign, 1));
    bounds.min = glm::min(bounds.min, world);
    bounds.max = glm::max(bounds.max, world);
  }
  return bounds;
}

bool BoxCollider::contains(glm::vec3 world_point) const {
  auto inverse = inverse_of(owner().world_matrix());
  if (!inverse) return false;
  glm::vec3 local(*inverse * glm::vec4(world_point, 1));
  return glm::all(glm::lessThanEqual(glm::abs(local - center_), size_ * 0.5f + epsilon));
}

// Slabs in the box's own space: a point at distance t along the world ray is at o + t·d there.
std::optional<RayHit> BoxCollider::raycast(const Ray& ray, float max_distance) const {
  auto inverse = inverse_of(owner().world_matrix());
  if (!inverse) return std::nullopt;
  glm::vec3 o(*inverse * glm::vec4(ray.origin, 1));
  // w = 0 leaves the translation out. Normalizing `d` would break the distances, since t must stay
  // in world units under scale.
  glm::vec3 d(*inverse * glm::vec4(ray.direction, 0));
  glm::vec3 low = center_ - size_ * 0.5f;
  glm::vec3 high = center_ + size_ * 0.5f;
  float enter = -inf;
  float exit = inf;
  glm::vec3 normal(0);
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of faces either runs between them, which sets no limit, or
    // misses the box.
    if (std::abs(d[axis]) < 1e-12f) {
      if (o[axis] < low[axis] || o[axis] > high[axis]) return std::nullopt;
      continue;
    }
    float t1 = (low[axis] - o[axis]) / d[axis];
    float t2 = (high[axis] - o[axis]) / d[axis];
    // The ray is inside the box only once it has entered all slabs, so the latest entry counts,
    // and its face gives the normal, pointing against the ray.
    if (std::min(t1, t2) > enter) {
      enter = std::min(t1, t2);
      normal = glm::vec3(0);
      normal[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    }
    exit = std::min(exit, std::max(t1, t2));
  }
  // A negative entry means that the origin is already inside or past the box; an entry after the
  // exit means that the slabs are never all crossed at once.
  if (enter < 0 || enter > exit || enter > max_distance) return std::nullopt;
  // The inverse transpose keeps the normal perpendicular to its face under uneven scale; the plain
  // matrix would tilt it.
  glm::vec3 world_normal = glm::transpose(glm::mat3(*inverse)) * normal;
  return hit_at(ray, enter, world_normal);
}

// ---- sphere

void SphereCollider::describe(ClassInfo<SphereCollider>& c) {
  c.field("center", &SphereCollider::center_)
      .field("radius", &SphereCollider::radius_)
      .field("isTrigger", &SphereCollider::is_trigger_);
}

glm::vec3 SphereCollider::world_center() const {
  return glm::vec3(owner().world_matrix() * glm::vec4(center_, 1));
}

float SphereCollider::world_radius() const {
  return radius_ * largest_axis_scale(owner().world_matrix());
}

Bounds SphereCollider::world_bounds() const {
  glm::vec3 c = world_center();
  float r = world_radius();
  return {c - r, c + r};
}

bool SphereCollider::contains(glm::vec3 world_point) const {
  return glm::distance(world_point, world_center()) <= world_radius() + epsilon;
}

std::optional<RayHit> SphereCollider::raycast(const Ray& ray, float max_distance) const {
  glm::vec3 c = world_center();
  float r = world_radius();
  // enter_sphere expects an origin outside, so starts on or within the surface are turned away
  // first.
  if (glm::distance(ray.origin, c) <= r) return std::nullopt;
  auto t = enter_sphere(ray, c, r);
  if (!t || *t > max_distance) return std::nullopt;
  return hit_at(ray, *t, ray.origin + ray.direction * *t - c);
}

// ---- capsule

void CapsuleCollider::describe(ClassInfo<CapsuleCollider>& c) {
  c.field("center", &CapsuleCollider::center_)
      .field("radius", &CapsuleCollider::radius_)
      .field("height", &CapsuleCollider::height_)
      .field("direction", &CapsuleCollider::direction_)
      .field("isTrigger", &CapsuleCollider::is_trigger_);
}

CapsuleCollider::Segment CapsuleCollider::world_segment() const {
  glm::mat4 m = owner().world_matrix();
  int along = static_cast<int>(direction_);
  glm::vec3 axis(m[along]);
  float axis_scale = glm::length(axis);
  // The remainder wraps to the two other axes: for Y (1) they are 2 and 0.
  float across_scale = std::max(glm::length(glm::vec3(m[(along + 1) % 3])),
                                glm::length(glm::vec3(m[(along + 2) % 3])));
  float radius = radius_ * across_scale;
  // A height below the diameter falls back to a sphere, with both cap centres at the middle. At
  // scale 1, radius 0.5 and height 2 give half = 1 and cap centres 0.5 either side.
  float half = std::max(height_ * axis_scale * 0.5f, radius);
  glm::vec3 unit = axis_scale > 0 ? axis / axis_scale : glm::vec3(0);
  glm::vec3 center(m * glm::vec4(center_, 1));
  glm::vec3 offset = unit * (half - radius);
  return {center - offset, center + offset, radius};
}

Bounds CapsuleCollider::world_bounds() const {
  Segment s = world_segment();
  return {glm::min(s.a, s.b) - s.radius, glm::max(s.a, s.b) + s.radius};
}

bool CapsuleCollider::contains(glm::vec3 world_point) const {
  Segment s = world_segment();
  return glm::distance(world_point, closest_on_segment(world_point, s.a, s.b)) <=
         s.radius + epsilon;
}

std::optional<RayHit> CapsuleCollider::raycast(const Ray& ray, float max_distance) const {
  Segment s = world_segment();
  if (glm::distance(ray.origin, closest_on_segment(ray.origin, s.a, s.b)) <= s.radius) {
    return std::nullopt;
  }
  float best = inf;
  // A cap's sphere also has a half buried in the cylinder, but from outside the nearest of the
  // three entries lies on the outer surface.
  for (auto t : {enter_cylinder(ray, s.a, s.b, s.radius), enter_sphere(ray, s.a, s.radius),
                 enter_sphere(ray, s.b, s.radius)}) {
    if (t) best = std::min(best, *t);
  }
  if (best > max_distance) return std::nullopt;
  glm::vec3 point = ray.origin + ray.direction * best;
  // The direction away from the nearest axis point is the normal on the side and on the caps
  // alike.
  return hit_at(ray, best, point - closest_on_segment(point, s.a, s.b));
}

}  // namespace furrow
