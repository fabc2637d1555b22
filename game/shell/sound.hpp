#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/assets.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// Plays seven clips once each on its object's audio source, on a fixed schedule of scaled time
// from the scene's start: 2, 12, 32, 62, 102, 152 and 212 s.
class sound : public Behaviour {
  FURROW_COMPONENT(sound)
 public:
  ClipRef clip1, clip2, clip3, clip4, clip5, clip6, clip7;

  static void describe(ClassInfo<sound>& c);
  void on_start() override;

 private:
  Sequence play_schedule();
};

}  // namespace furrow::game
