#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// A fire-fighting trigger: any contact puts out every fire ("Fire" objects), shows the
// level-complete panel and freezes play.
class colldetection : public Behaviour {
  FURROW_COMPONENT(colldetection)
 public:
  ObjectRef LevelCompleted;  // the level-complete panel

  static void describe(ClassInfo<colldetection>& c);
  void on_trigger(ObjectRef other) override;
};

}  // namespace furrow::game
