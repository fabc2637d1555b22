#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/system.hpp"
#include "engine/physics/vehicle.hpp"

namespace furrow {

class DriveButton;

// One kind of driver of the player's vehicle: it gives driving values, which it may choose
// afresh as input arrives each frame and before each physics step.
class DrivingController {
 public:
  virtual ~DrivingController() = default;

  // What it gives now, each value −1…1.
  DriveInput values() const { return values_; }
  // Puts values in place (clamped) until the controller next chooses its own.
  void set_values(DriveInput values) { values_ = clamped(values); }

  // Once a frame, in the input step.
  virtual void on_input() {}
  // Before each physics step, with the vehicle that the player drives (null when none).
  virtual void before_step(const Vehicle* /*vehicle*/) {}

 private:
  DriveInput values_;
};

// Values that stay as set: a scenario's `drive`, or a driver kind the program has none for.
class HeldDriving : public DrivingController {};

// The game's on-screen controls: each held control adds its values. A control that is destroyed
// while held lets go.
class TouchDriving : public DrivingController {
 public:
  void hold(Ref<DriveButton> control, DriveInput values);
  void release(Ref<DriveButton> control);
  void before_step(const Vehicle* vehicle) override;

 private:
  void sum();

  std::vector<std::pair<Ref<DriveButton>, DriveInput>> held_;
};

// Steers a vehicle towards a point on the ground: backs up when the point lies inside a turning
// circle, slows for sharp turns, and comes to a stop within `stop_radius` of the end of its way.
class PointSeeker {
 public:
  static constexpr float stop_radius = 1.0f;

  // The values for this step towards `point`, at most `max_kmh`. `remaining` is the length of
  // the way left to where the vehicle stops (at least the distance to `point`); full brake once
  // it is within `stop_radius`, until the end moves clearly away again.
  DriveInput steer(const Vehicle& vehicle, glm::vec3 point, float max_kmh, float remaining);
  bool arrived() const { return arrived_; }

 private:
  bool inside_turning_circle(const Vehicle& vehicle, glm::vec3 to_point, float margin) const;

  bool reversing_ = false;
  bool arrived_ = false;
};

// A simple driver for `drive to`: seeks its target object's position, at most `max_kmh`, and
// stops there.
class SeekingDriver : public DrivingController {
 public:
  static constexpr float stop_radius = PointSeeker::stop_radius;

  SeekingDriver(ObjectRef target, float max_kmh) : target_(target), max_kmh_(max_kmh) {}

  // The values for this step; full brake once arrived or when the target is gone.
  DriveInput steer(const Vehicle& vehicle);
  void before_step(const Vehicle* vehicle) override;
  bool arrived() const { return seeker_.arrived(); }
  ObjectRef target() const { return target_; }

 private:
  ObjectRef target_;
  float max_kmh_;
  PointSeeker seeker_;
};

// Where driving input comes from; the values of all sources add up (then clamp).
enum class DriveSource { keyboard, touch, script, driver };

// The driving input every active vehicle obeys: one controller per source. The keyboard's
// reads keys only once the program puts one in (`replace`); until then it holds nothing.
class VehicleInput : public System {
 public:
  VehicleInput();

  DriveInput input() const;
  DriveInput source(DriveSource source) const { return controller(source).values(); }
  // Sets one source's values (clamped). Setting the script's values ends any `drive to`.
  void set(DriveSource source, DriveInput values);
  // The script's held values, as `drive THROTTLE STEER [BRAKE]` sets them.
  void set(float throttle, float steer, float brake = 0) {
    set(DriveSource::script, {throttle, steer, brake});
  }
  // Puts `controller` in as the driver of `source`.
  void replace(DriveSource source, std::unique_ptr<DrivingController> controller);

  // An on-screen control held with `values`, and let go.
  void hold_touch(Ref<DriveButton> control, DriveInput values);
  void release_touch(Ref<DriveButton> control);

  // Hands the script's driving to a driver heading for `target`.
  void drive_to(ObjectRef target, float max_kmh = 15);
  // The `drive to` driver, or null when none drives.
  const SeekingDriver* driver() const { return seeking_; }
  // Ends any `drive to`; the driver's input goes back to nothing.
  void release_driver();

  // Lets each controller choose its values for `vehicle` (null: none drives); run at each
  // physics step before vehicles move.
  void before_step(const Vehicle* vehicle);
  void on_input() override;

 private:
  static std::size_t index(DriveSource source) { return static_cast<std::size_t>(source); }
  DrivingController& controller(DriveSource source) const { return *controllers_[index(source)]; }

  std::array<std::unique_ptr<DrivingController>, 4> controllers_;
  TouchDriving* touch_ = nullptr;     // the touch source's controller, owned above
  SeekingDriver* seeking_ = nullptr;  // the driver source's controller while `drive to` runs
};

}  // namespace furrow
