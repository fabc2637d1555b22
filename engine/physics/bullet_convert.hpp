#pragma once

// Conversions between GLM and Bullet values, for the physics back end's own sources.

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace furrow {

inline btVector3 to_bt(glm::vec3 v) {
  return {v.x, v.y, v.z};
}

inline glm::vec3 to_glm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

inline btQuaternion to_bt(glm::quat q) {
  return {q.x, q.y, q.z, q.w};
}

inline glm::quat to_glm(const btQuaternion& q) {
  return glm::quat(q.w(), q.x(), q.y(), q.z());
}

inline btTransform to_bt(glm::vec3 position, glm::quat rotation) {
  return btTransform(to_bt(rotation), to_bt(position));
}

}  // namespace furrow
