#include "engine/physics/rigidbody.hpp"

namespace furrow {

void Rigidbody::describe(ClassInfo<Rigidbody>& c) {
  c.field("velocity", &Rigidbody::velocity_)
      .field("angularVelocity", &Rigidbody::angular_velocity_)
      .field("mass", &Rigidbody::mass_)
      .field("isKinematic", &Rigidbody::is_kinematic_)
      .field("useGravity", &Rigidbody::use_gravity_);
}

}  // namespace furrow
