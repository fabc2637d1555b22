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

// A simple driver for `drive to`: steers a vehicle towards its target object's position, at most
// `max_kmh`, backing up when the target lies inside a turning circle, and slows to a stop within
// `stop_radius` of it.
class SeekingDriver : public DrivingController {
 public:
  static constexpr float stop_radius = 1.0f;

  SeekingDriver(ObjectRef target, float max_kmh) : target_(target), max_kmh_(max_kmh) {}

  // The values for this step; full brake once arrived or when the target is gone.
  DriveInput steer(const Vehicle& vehicle);
  void before_step(const Vehicle* vehicle) override;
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
