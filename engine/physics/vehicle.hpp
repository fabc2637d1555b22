#pragma once

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/behaviour.hpp"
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

 private:
  struct Rig;

  void drive(const DriveInput& input, float seconds);
  void steer(float steer, float seconds);
  void hold(bool on);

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

  std::unique_ptr<Rig> rig_;
  float steer_angle_ = 0;  // degrees, of the front wheels now
  bool holding_ = false;
};

// A simple driver for `drive to`: steers a vehicle towards its target object's position through
// the driving input, at most `max_kmh`, backing up when the target lies inside a turning circle,
// and slows to a stop within `stop_radius` of it.
class Driver {
 public:
  static constexpr float stop_radius = 1.0f;

  Driver(ObjectRef target, float max_kmh) : target_(target), max_kmh_(max_kmh) {}

  // The input for this step; full brake once arrived or when the target is gone.
  DriveInput steer(const Vehicle& vehicle);
  bool arrived() const { return arrived_; }
  ObjectRef target() const { return target_; }

 private:
  bool inside_turning_circle(const Vehicle& vehicle, glm::vec3 to_target, float margin) const;

  ObjectRef target_;
  float max_kmh_;
  bool reversing_ = false;
  bool arrived_ = false;
};

// Where driving input comes from; the values of all sources add up (then clamp).
enum class DriveSource { keyboard, touch, script, driver };

// The driving input every active vehicle obeys: the arrow keys or WASD and Space (brake), the
// game's touch controls, the scenario's held values, and the `drive to` driver.
class VehicleInput : public System {
 public:
  explicit VehicleInput(Runtime& runtime) : runtime_(runtime) {}

  DriveInput input() const;
  DriveInput source(DriveSource source) const { return sources_[index(source)]; }
  // Sets one source's values (clamped). Setting the script's values ends any `drive to`.
  void set(DriveSource source, DriveInput values);
  // The script's held values, as `drive THROTTLE STEER [BRAKE]` sets them.
  void set(float throttle, float steer, float brake = 0) {
    set(DriveSource::script, {throttle, steer, brake});
  }

  // An on-screen control held with `values`, and let go; the touch source is what all the
  // held controls add up to.
  void hold_touch(const void* control, DriveInput values);
  void release_touch(const void* control);

  // Hands the script's driving to a driver heading for `target`.
  void drive_to(ObjectRef target, float max_kmh = 15);
  const std::optional<Driver>& driver() const { return driver_; }
  // Ends any `drive to`; the driver's input goes back to nothing.
  void release_driver();
  // Lets the driver choose its input for `vehicle` (none: it holds still); run at each physics
  // step before vehicles move.
  void update_driver(const Vehicle* vehicle);

  void on_input() override;

 private:
  static std::size_t index(DriveSource source) { return static_cast<std::size_t>(source); }

  Runtime& runtime_;
  void sum_touches();

  std::array<DriveInput, 4> sources_{};
  std::vector<std::pair<const void*, DriveInput>> touches_;
  std::optional<Driver> driver_;
};

}  // namespace furrow
