#pragma once

#include <array>
#include <optional>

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

// A car-like body driven by DriveInput. The headless model is kinematic: throttle sets a target
// speed (its share of the top speed) that the vehicle accelerates or coasts towards, pushing
// against the motion brakes first, the brake slows to a stop, and the steer turns it like a
// car with front-wheel steering (no turning at rest). It moves the object along its forward
// axis and sets the object's Rigidbody velocity. In scene files: "maxSpeed", "maxReverseSpeed"
// (km/h), "acceleration", "brakeDeceleration", "coastDeceleration" (m/s²), "maxSteerAngle"
// (degrees), "wheelBase" (metres).
class Vehicle : public Behaviour {
  FURROW_COMPONENT(Vehicle)
 public:
  static void describe(ClassInfo<Vehicle>& c);

  void on_enable() override;
  void on_disable() override;

  // One physics step of `seconds` under `input`.
  void step(const DriveInput& input, float seconds);

  // Along the forward axis, m/s: negative when reversing.
  float speed() const { return speed_; }
  float speed_kmh() const { return speed_ * 3.6f; }
  float max_speed_kmh() const { return max_speed_; }
  void set_max_speed_kmh(float kmh) { max_speed_ = kmh; }
  float max_reverse_speed_kmh() const { return max_reverse_speed_; }
  float brake_deceleration() const { return brake_deceleration_; }
  float max_steer_angle() const { return max_steer_angle_; }
  // The radius of the tightest circle the vehicle drives at full steer.
  float turning_radius() const;

 private:
  float target_speed(float throttle) const;
  void move(float steer, float seconds);

  float max_speed_ = 30;
  float max_reverse_speed_ = 10;
  float acceleration_ = 4;
  float brake_deceleration_ = 8;
  float coast_deceleration_ = 1.5f;
  float max_steer_angle_ = 30;
  float wheel_base_ = 2.5f;
  float speed_ = 0;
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
  std::array<DriveInput, 4> sources_{};
  std::optional<Driver> driver_;
};

}  // namespace furrow
