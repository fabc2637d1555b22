#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// The health notice scene shown at launch, and the start-up check that sends every launch
// through it; it settles the interface language from the channel.
class Health : public Behaviour {
  FURROW_COMPONENT(Health)
 public:
  ObjectRef health;  // the notice

  static void describe(ClassInfo<Health>& c);
  // Run once per process after the first scene has loaded.
  static void Initialize();
  void on_create() override;
  void DownHealth();
};

}  // namespace furrow::game
