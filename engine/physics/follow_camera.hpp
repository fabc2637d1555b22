#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/data/registry.hpp"

namespace furrow {

// The vehicle kit's main camera: each frame it eases towards a point behind and above whichever
// vehicle is active and looks at it; with no vehicle it stays where it is.
// In scene files: "distance", "height", "lookHeight" (metres), "smoothing" (1/s: how quickly it
// closes the gap).
class FollowCamera : public Behaviour {
  FURROW_COMPONENT(FollowCamera)
 public:
  static void describe(ClassInfo<FollowCamera>& c);

  void on_enable() override { snap_ = true; }
  void on_late_frame() override;

 private:
  float distance_ = 10;
  float height_ = 5;
  float look_height_ = 1.5f;
  float smoothing_ = 4;
  bool snap_ = true;  // the first frame after switching on jumps straight into place
};

}  // namespace furrow
