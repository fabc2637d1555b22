/*
 * Keeps a body's velocities in one of two places: in the fields while there is no Bullet body, and
 * in the Bullet body once `set_bullet_body` has handed one over. Getters read whichever applies;
 * setters write the field and, if present, the body too. Switching on and off passes the component
 * to the Physics system.
 */
#include "engine/physics/rigidbody.hpp"

#include "engine/core/runtime.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/physics.hpp"

namespace furrow {

void Rigidbody::describe(ClassInfo<Rigidbody>& c) {
  c.field("velocity", &Rigidbody::velocity_)
      .field("angularVelocity", &Rigidbody::angular_velocity_)
      .field("mass", &Rigidbody::mass_)
      .field("centerOfMass", &Rigidbody::center_of_mass_)
      .field("isKinematic", &Rigidbody::is_kinematic_)
      .field("useGravity", &Rigidbody::use_gravity_);
}

void Rigidbody::on_enable() {
  runtime().system<Physics>().add(*this);
}

void Rigidbody::on_disable() {
  runtime().system<Physics>().remove(*this);
}

void Rigidbody::set_bullet_body(btRigidBody* body) {
  // A body that leaves the world comes back at rest.
  if (body_ && !body) velocity_ = angular_velocity_ = glm::vec3(0);
  body_ = body;
}

glm::vec3 Rigidbody::velocity() const {
  return body_ ? to_glm(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::set_velocity(glm::vec3 velocity) {
  velocity_ = velocity;
  if (!body_) return;
  body_->setLinearVelocity(to_bt(velocity));
  // A sleeping Bullet body is not moved, so a new velocity has to wake it.
  body_->activate(true);
}

glm::vec3 Rigidbody::angular_velocity() const {
  return body_ ? to_glm(body_->getAngularVelocity()) : angular_velocity_;
}

void Rigidbody::set_angular_velocity(glm::vec3 velocity) {
  angular_velocity_ = velocity;
  if (!body_) return;
  body_->setAngularVelocity(to_bt(velocity));
  body_->activate(true);
}

}  // namespace furrow
