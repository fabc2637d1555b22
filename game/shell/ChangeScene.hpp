#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// On a panel: tells the channel bridge which panel state shows each time the panel appears.
class ChangeScene : public Behaviour {
  FURROW_COMPONENT(ChangeScene)
 public:
  int number = 0;  // the panel state reported

  static void describe(ClassInfo<ChangeScene>& c);
  void on_enable() override;
};

}  // namespace furrow::game
