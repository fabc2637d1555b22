#pragma once

#include <glm/glm.hpp>

#include "engine/core/behaviour.hpp"
#include "engine/data/registry.hpp"

class btRigidBody;

namespace furrow {

// A body the physics world moves. Unless kinematic, it is a dynamic Bullet body made of its
// object's colliders while its object is active: gravity and contacts move the object, and its
// velocities are the body's. A kinematic body stays where code puts it; its colliders are
// fixed ones that follow the object. A body that leaves the world (its object switched off)
// comes back at rest.
// In scene files: "velocity" (m/s), "angularVelocity" (rad/s), "mass" (kg), "centerOfMass"
// (object space, metres), "isKinematic", "useGravity".
class Rigidbody : public Behaviour {
  FURROW_COMPONENT(Rigidbody)
 public:
  static void describe(ClassInfo<Rigidbody>& c);

  void on_enable() override;
  void on_disable() override;

  glm::vec3 velocity() const;
  void set_velocity(glm::vec3 velocity);
  glm::vec3 angular_velocity() const;
  void set_angular_velocity(glm::vec3 velocity);
  float mass() const { return mass_; }
  void set_mass(float mass) { mass_ = mass; }
  glm::vec3 center_of_mass() const { return center_of_mass_; }
  bool is_kinematic() const { return is_kinematic_; }
  void set_kinematic(bool kinematic) { is_kinematic_ = kinematic; }
  bool use_gravity() const { return use_gravity_; }
  void set_use_gravity(bool gravity) { use_gravity_ = gravity; }

  float speed_kmh() const { return glm::length(velocity()) * 3.6f; }

  // The Bullet body while it is in the world (dynamic bodies only).
  btRigidBody* bullet_body() const { return body_; }
  void set_bullet_body(btRigidBody* body);

 private:
  glm::vec3 velocity_{0};
  glm::vec3 angular_velocity_{0};
  float mass_ = 1;
  glm::vec3 center_of_mass_{0};
  bool is_kinematic_ = false;
  bool use_gravity_ = true;
  btRigidBody* body_ = nullptr;
};

}  // namespace furrow
