/*
 * Drives a four-wheeled vehicle by feeding steering angles, engine forces and brakes to a Bullet
 * raycast vehicle. `attach` must come first: it builds the wheels on the chassis body and joins
 * them to the world as an action; until then `step` does nothing. A `step` steers, picks engine,
 * brake, coasting or holding from the present speed, then turns the scene's wheel nodes. The
 * forces act when the world next steps, so the roll and ground contacts read here stem from the
 * step before.
 */
#include "engine/physics/vehicle.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace furrow {

namespace {

constexpr float kmh = 1 / 3.6f;  // m/s per km/h

float approach(float current, float target, float max_delta) {
  if (std::abs(target - current) <= max_delta) return target;
  return current + std::copysign(max_delta, target - current);
}

}  // namespace

DriveInput clamped(DriveInput input) {
  return {std::clamp(input.throttle, -1.0f, 1.0f), std::clamp(input.steer, -1.0f, 1.0f),
          std::clamp(input.brake, -1.0f, 1.0f)};
}

// ---- Vehicle

struct Vehicle::Rig {
  // The wheels keep a bare pointer to the ray caster, so it is declared first and destroyed last.
  std::unique_ptr<btVehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> wheels;
  btRigidBody* chassis = nullptr;
};

Vehicle::Vehicle() = default;
Vehicle::~Vehicle() = default;

void Vehicle::describe(ClassInfo<Vehicle>& c) {
  c.field("maxSpeed", &Vehicle::max_speed_)
      .field("maxReverseSpeed", &Vehicle::max_reverse_speed_)
      .field("engineForce", &Vehicle::engine_force_)
      .field("brakeForce", &Vehicle::brake_force_)
      .field("coastForce", &Vehicle::coast_force_)
      .field("maxSteerAngle", &Vehicle::max_steer_angle_)
      .field("steerSpeed", &Vehicle::steer_speed_)
      .field("wheelBase", &Vehicle::wheel_base_)
      .field("trackWidth", &Vehicle::track_width_)
      .field("wheelRadius", &Vehicle::wheel_radius_)
      .field("wheelHeight", &Vehicle::wheel_height_)
      .field("suspensionRestLength", &Vehicle::suspension_rest_length_)
      .field("suspensionStiffness", &Vehicle::suspension_stiffness_)
      .field("suspensionDamping", &Vehicle::suspension_damping_)
      .field("frictionSlip", &Vehicle::friction_slip_)
      .field("rollInfluence", &Vehicle::roll_influence_)
      .field("wheelNodes", &Vehicle::wheel_node_names_);
}

void Vehicle::on_enable() {
  runtime().system<Physics>().add(*this);
}

void Vehicle::on_disable() {
  runtime().system<Physics>().remove(*this);
  steer_angle_ = 0;
}

void Vehicle::attach(PhysicsWorld& world, Rigidbody& chassis) {
  btRigidBody* body = chassis.bullet_body();
  if (!body) throw std::runtime_error("its Rigidbody is not a dynamic body (is it kinematic?)");
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = suspension_stiffness_;
  tuning.m_suspensionCompression = suspension_damping_;
  tuning.m_suspensionDamping = suspension_damping_;
  tuning.m_frictionSlip = friction_slip_;
  tuning.m_maxSuspensionTravelCm = suspension_rest_length_ * 100;
  tuning.m_maxSuspensionForce = chassis.mass() * 40;  // far above what standing still needs
  rig_ = std::make_unique<Rig>();
  rig_->chassis = body;
  rig_->raycaster = world.wheel_raycaster(owner());
  rig_->wheels = std::make_unique<btRaycastVehicle>(tuning, body, rig_->raycaster.get());
  rig_->wheels->setCoordinateSystem(0, 1, 2);
  body->setActivationState(DISABLE_DEACTIVATION);
  // The mounts sit so that the wheels' hubs come to rest at wheelHeight under the chassis' weight.
  float sag = 9.81f / (4 * suspension_stiffness_);
  // Each wheel carries a quarter of the weight, and stiffness is per kilogram, so the mass cancels
  // out of the sag. The defaults give 9.81 / 120 = 0.082 m and a mount at 0.6 + 0.3 - 0.082 =
  // 0.818 m.
  float mount = wheel_height_ + suspension_rest_length_ - sag;
  const glm::vec3 corners[] = {{-1, 0, 1}, {1, 0, 1}, {-1, 0, -1}, {1, 0, -1}};
  for (int w = 0; w < 4; ++w) {
    glm::vec3 at{corners[w].x * track_width_ / 2, mount, corners[w].z * wheel_base_ / 2};
    // Bullet takes the mount relative to the body's origin, its centre of mass, hence the
    // subtraction.
    rig_->wheels->addWheel(to_bt(at - chassis.center_of_mass()), {0, -1, 0}, {-1, 0, 0},
                           suspension_rest_length_, wheel_radius_, tuning, w < 2);
    rig_->wheels->getWheelInfo(w).m_rollInfluence = roll_influence_;
  }
  world.dynamics().addAction(rig_->wheels.get());
  find_wheel_nodes();
}

namespace {

// The first object of that name under `parent`, depth first.
ObjectRef find_below(const GameObject& parent, std::string_view name) {
  for (const ObjectRef& child : parent.children()) {
    if (child->name() == name) return child;
    if (ObjectRef found = find_below(*child, name)) return found;
  }
  return {};
}

}  // namespace

void Vehicle::find_wheel_nodes() {
  for (std::size_t w = 0; w < wheel_nodes_.size(); ++w) {
    WheelNode& wheel = wheel_nodes_[w];
    if (wheel.node) continue;
    wheel.node =
        w < wheel_node_names_.size() ? find_below(owner(), wheel_node_names_[w]) : ObjectRef();
    // Taken before the first turn; later rotations start from this pose, so they do not add up
    // from step to step.
    if (wheel.node) wheel.rest = wheel.node->local_rotation();
  }
}

void Vehicle::turn_wheel_nodes() const {
  for (int w = 0; w < 4; ++w) {
    GameObject* node = wheel_nodes_[static_cast<std::size_t>(w)].node.try_get();
    if (!node) continue;
    const btWheelInfo& info = rig_->wheels->getWheelInfo(w);
    // Bullet's roll angle grows as the wheel rolls forward: a turn about +X.
    glm::quat roll = glm::angleAxis(info.m_rotation, glm::vec3(1, 0, 0));
    glm::quat steer = glm::angleAxis(w < 2 ? glm::radians(steer_angle_) : 0.0f, glm::vec3(0, 1, 0));
    // The rightmost turn applies first: the wheel rolls about its axle, then the steering swings
    // the axle. Swapped, the steering axis would spin along with the wheel.
    node->set_local_rotation(wheel_nodes_[static_cast<std::size_t>(w)].rest * steer * roll);
  }
}

void Vehicle::detach(PhysicsWorld& world) {
  if (!rig_) return;
  // The world holds a bare pointer to the action, so it must go before the rig is destroyed.
  world.dynamics().removeAction(rig_->wheels.get());
  rig_.reset();
  holding_ = false;
  for (WheelNode& wheel : wheel_nodes_) {
    if (GameObject* node = wheel.node.try_get()) node->set_local_rotation(wheel.rest);
    wheel = {};
  }
}

float Vehicle::speed() const {
  if (!rig_) return 0;
  return glm::dot(to_glm(rig_->chassis->getLinearVelocity()), owner().forward());
}

int Vehicle::wheels_on_ground() const {
  if (!rig_) return 0;
  int count = 0;
  for (int w = 0; w < rig_->wheels->getNumWheels(); ++w) {
    if (rig_->wheels->getWheelInfo(w).m_raycastInfo.m_isInContact) ++count;
  }
  return count;
}

float Vehicle::brake_deceleration() const {
  const auto* body = owner().get<Rigidbody>();
  // A missing Rigidbody or a mass of zero or less counts as 1000 kg, which avoids dividing by
  // zero. With 6000 N per wheel and 3000 kg the result is 24000 / 3000 = 8 m/s².
  float mass = body && body->mass() > 0 ? body->mass() : 1000;
  return 4 * brake_force_ / mass;
}

float Vehicle::turning_radius() const {
  // At least 1 degree is assumed, so the tangent cannot be zero. The defaults give 2.5 / tan 30° =
  // 4.33 m.
  return wheel_base_ / std::tan(glm::radians(std::max(max_steer_angle_, 1.0f)));
}

void Vehicle::step(const DriveInput& raw, float seconds) {
  if (!rig_) return;
  DriveInput input = clamped(raw);
  steer(input.steer, seconds);
  drive(input, seconds);
  turn_wheel_nodes();
}

void Vehicle::steer(float steer, float seconds) {
  steer_angle_ = approach(steer_angle_, steer * max_steer_angle_, steer_speed_ * seconds);
  // A positive angle turns the front wheels towards +X: to the right, seen from above.
  for (int w = 0; w < 2; ++w) rig_->wheels->setSteeringValue(glm::radians(steer_angle_), w);
}

void Vehicle::drive(const DriveInput& input, float seconds) {
  float v = speed();
  // Throttle sets a target speed, not a force: 0.5 with a top speed of 30 km/h aims at 15 km/h, or
  // 4.17 m/s.
  float target = input.throttle > 0 ? input.throttle * max_speed_ * kmh
                                    : input.throttle * max_reverse_speed_ * kmh;
  float engine = 0;
  float brake = std::max(input.brake, 0.0f) * brake_force_;
  // Above 0.5 m/s against the throttle the vehicle brakes first; at or below that the engine may
  // reverse the motion directly.
  if (input.throttle != 0 && v * input.throttle < 0 && std::abs(v) > 0.5f) {
    brake = std::max(brake, std::abs(input.throttle) * brake_force_);
  } else if (input.throttle != 0 && brake == 0) {
    // Full push below the target speed, easing off over its last half metre per second.
    float short_of = std::abs(target) - std::abs(v);
    // With a target of 4.17 m/s and a speed of 3.92 m/s, 0.25 m/s is missing, so half the engine
    // force applies. Above the target the clamp gives zero, not a braking force.
    engine = std::copysign(engine_force_, target) * std::clamp(short_of / 0.5f, 0.0f, 1.0f);
  } else if (brake == 0) {
    brake = coast_force_;
  }
  // Asking for three wheels on the ground keeps a slow vehicle in mid-air from freezing there.
  hold(input.throttle == 0 && std::abs(v) < 0.3f && wheels_on_ground() >= 3);
  for (int w = 0; w < 4; ++w) {
    bool driven = w >= 2;
    rig_->wheels->applyEngineForce(driven ? engine / 2 : 0, w);
    // Bullet takes a brake as the largest impulse it may spend on the wheel in one step.
    rig_->wheels->setBrake(brake * seconds, w);
  }
}

void Vehicle::hold(bool on) {
  if (on == holding_) return;
  holding_ = on;
  btRigidBody& body = *rig_->chassis;
  btVector3 factor = on ? btVector3(0, 0, 0) : btVector3(1, 1, 1);
  // Zero factors make Bullet ignore forces and impulses on the body, so gravity cannot pull it
  // down a slope. They leave existing velocity alone, which is why it is cleared separately below.
  body.setLinearFactor(factor);
  body.setAngularFactor(factor);
  if (on) {
    body.setLinearVelocity({0, 0, 0});
    body.setAngularVelocity({0, 0, 0});
  }
}

}  // namespace furrow
