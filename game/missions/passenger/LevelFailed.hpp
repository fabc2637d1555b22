#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// A failure zone: an "fl" contact shows the level-failed panel; time keeps running.
class LevelFailed : public Behaviour {
  FURROW_COMPONENT(LevelFailed)
 public:
  ObjectRef Levelfailed;  // the level-failed panel

  static void describe(ClassInfo<LevelFailed>& c);
  void on_trigger(ObjectRef other) override;
};

}  // namespace furrow::game
