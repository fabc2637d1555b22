#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// The return reminders: schedules local notifications on the first launch of each day of the
// month, remembered under "currentdate".
class NotificationExample : public Behaviour {
  FURROW_COMPONENT(NotificationExample)
 public:
  void on_start() override;
};

}  // namespace furrow::game
