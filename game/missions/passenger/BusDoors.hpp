#pragma once

#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// Swings the bus's door nodes open while passengers walk to it or a stop's loading marks show,
// and shut again once the stop is done, so the doors are closed whenever the bus drives on.
class BusDoors : public Behaviour {
  FURROW_COMPONENT(BusDoors)
 public:
  std::vector<ObjectRef> doors;       // door nodes, each hinged at its own origin
  std::vector<ObjectRef> passengers;  // walkers with a PassengerScript; boarding while it walks
  std::vector<ObjectRef> indicators;  // a stop's loading marks; removed ones count as gone
  float openAngle = -80;              // degrees about the door's vertical axis when open
  float swingSeconds = 0.5f;          // seconds of scaled time from shut to open

  float opened = 0;  // 0 shut … 1 open, the same for every door

  static void describe(ClassInfo<BusDoors>& c);
  void on_start() override;
  void on_frame() override;

  bool stop_under_way() const;

 private:
  void place_doors();

  std::vector<glm::quat> shut_;  // each door's rotation as the scene placed it
};

}  // namespace furrow::game
