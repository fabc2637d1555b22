#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/data/registry.hpp"

namespace furrow {

// A body the physics back end moves. The headless model simulates no free bodies: it keeps the
// velocity that the game or a vehicle sets, and leaves the object where it is put.
// In scene files: "velocity" (m/s), "angularVelocity" (rad/s), "mass" (kg), "isKinematic",
// "useGravity".
class Rigidbody : public Component {
  FURROW_COMPONENT(Rigidbody)
 public:
  static void describe(ClassInfo<Rigidbody>& c);

  glm::vec3 velocity() const { return velocity_; }
  void set_velocity(glm::vec3 velocity) { velocity_ = velocity; }
  glm::vec3 angular_velocity() const { return angular_velocity_; }
  void set_angular_velocity(glm::vec3 velocity) { angular_velocity_ = velocity; }
  float mass() const { return mass_; }
  void set_mass(float mass) { mass_ = mass; }
  bool is_kinematic() const { return is_kinematic_; }
  void set_kinematic(bool kinematic) { is_kinematic_ = kinematic; }
  bool use_gravity() const { return use_gravity_; }
  void set_use_gravity(bool gravity) { use_gravity_ = gravity; }

  float speed_kmh() const { return glm::length(velocity_) * 3.6f; }

 private:
  glm::vec3 velocity_{0};
  glm::vec3 angular_velocity_{0};
  float mass_ = 1;
  bool is_kinematic_ = false;
  bool use_gravity_ = true;
};

}  // namespace furrow
