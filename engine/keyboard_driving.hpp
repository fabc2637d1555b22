#pragma once

#include "engine/physics/driving.hpp"

namespace furrow {

class Input;

// The keyboard's driving: arrow keys or W/S (throttle forward and back) and A/D (steer),
// Space to brake.
class KeyboardDriving : public DrivingController {
 public:
  explicit KeyboardDriving(const Input& keys) : keys_(keys) {}

  void on_input() override;

 private:
  const Input& keys_;
};

}  // namespace furrow
