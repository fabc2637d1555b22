#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/vehicle.hpp"

namespace furrow {

// An on-screen driving control: while a finger holds it (its Button's pointer-down list runs
// "Press", the pointer-up list "Release"), its values join the driving input's touch source.
// A brake control that "reverses" backs the vehicle up once it stands (as mobile pedals do).
// In scene files: "throttle", "steer", "brake" (each −1…1), "reverses".
class DriveButton : public Behaviour {
  FURROW_COMPONENT(DriveButton)
 public:
  static void describe(ClassInfo<DriveButton>& c);

  void set_values(DriveInput values, bool reverses = false);
  void Press();
  void Release();
  bool held() const { return held_; }

  void on_physics_step() override;
  void on_disable() override { Release(); }

 private:
  void apply();

  float throttle_ = 0;
  float steer_ = 0;
  float brake_ = 0;
  bool reverses_ = false;
  bool held_ = false;
};

}  // namespace furrow
