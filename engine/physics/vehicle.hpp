#pragma once

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/system.hpp"
#include "engine/data/registry.hpp"

namespace furrow {

class Runtime;

// Driving input, each value −1…1: throttle (forward +, reverse −), steer (right +), brake.
struct DriveInput {
  float throttle = 0;
  float steer = 0;
  float brake = 0;
  friend bool operator==(const DriveInput&, const DriveInput&) = default;
};

// Each value clamped to −1…1.
DriveInput clamped(DriveInput input);

class PhysicsWorld;
class Rigidbody;

// A car-like vehicle on Bullet's raycast vehicle: the object's Rigidbody (not kinematic) is the
// chassis, four wheels on suspension rays carry it, the rear wheels drive and the front wheels
// steer. Throttle pushes towards its share of the top speed (reverse below zero; throttle against
// the motion brakes first), the brake brakes all four wheels, and with no throttle the vehicle
// coasts to a stop and then holds still where it stands, on a slope too, until throttle comes
// again. Its scene fields are the members below, named in `describe`, each with its unit.
// The objects named in "wheelNodes" (front left, front right, rear left, rear right), found
// anywhere under the vehicle (a model's wheel nodes), turn with their wheel's roll about their
// X axis and, in front, with the steering about their Y axis.
class Vehicle : public Behaviour {
  FURROW_COMPONENT(Vehicle)
 public:
  static void describe(ClassInfo<Vehicle>& c);

  Vehicle();
  ~Vehicle() override;

  void on_enable() override;
  void on_disable() override;

  // Mounts the wheels on the chassis body of the object's Rigidbody, and takes them off.
  void attach(PhysicsWorld& world, Rigidbody& chassis);
  void detach(PhysicsWorld& world);
  bool attached() const { return rig_ != nullptr; }

  // Applies `input` to the wheels for the coming physics step of `seconds`.
  void step(const DriveInput& input, float seconds);

  // Along the forward axis, m/s: negative when reversing.
  float speed() const;
  float speed_kmh() const { return speed() * 3.6f; }
  float max_speed_kmh() const { return max_speed_; }
  void set_max_speed_kmh(float kmh) { max_speed_ = kmh; }
  float max_reverse_speed_kmh() const { return max_reverse_speed_; }
  // The deceleration of a full brake, m/s².
  float brake_deceleration() const;
  float max_steer_angle() const { return max_steer_angle_; }
  // The radius of the tightest circle the vehicle drives at full steer.
  float turning_radius() const;
  // Whether it stands held still (no throttle, at rest on its wheels).
  bool holding() const { return holding_; }
  int wheels_on_ground() const;
  // The object turned as wheel `w` (0 front left … 3 rear right), or a missing handle.
  ObjectRef wheel_node(int w) const { return wheel_nodes_[static_cast<std::size_t>(w)].node; }

 private:
  struct Rig;

  void drive(const DriveInput& input, float seconds);
  void steer(float steer, float seconds);
  void hold(bool on);
  void find_wheel_nodes();
  void turn_wheel_nodes() const;

  struct WheelNode {
    ObjectRef node;
    glm::quat rest{1, 0, 0, 0};  // its rotation before the vehicle turned it
  };

  float max_speed_ = 30;                 // km/h
  float max_reverse_speed_ = 10;         // km/h
  float engine_force_ = 12000;           // N, both rear wheels together
  float brake_force_ = 6000;             // N per wheel
  float coast_force_ = 800;              // N per wheel
  float max_steer_angle_ = 30;           // degrees
  float steer_speed_ = 90;               // degrees per second
  float wheel_base_ = 2.5f;              // m
  float track_width_ = 1.8f;             // m
  float wheel_radius_ = 0.6f;            // m
  float wheel_height_ = 0.6f;            // m above the object's origin
  float suspension_rest_length_ = 0.3f;  // m
  float suspension_stiffness_ = 30;      // N/m per kg of chassis mass
  float suspension_damping_ = 4;         // Bullet's damping factor
  float friction_slip_ = 3;              // tyre friction coefficient
  float roll_influence_ = 0.1f;          // 0…1
  std::vector<std::string> wheel_node_names_{"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  std::array<WheelNode, 4> wheel_nodes_;

  std::unique_ptr<Rig> rig_;
  float steer_angle_ = 0;  // degrees, of the front wheels now
  bool holding_ = false;
};

}  // namespace furrow
