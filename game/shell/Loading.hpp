#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// The loading screen: forwards to scene list position 1 after 2 s of game time.
class Loading : public Behaviour {
  FURROW_COMPONENT(Loading)
 public:
  ObjectRef loading_panal;  // the loading picture; the forwarding does not use it

  static void describe(ClassInfo<Loading>& c);
  void on_create() override;

 private:
  Sequence forward();
};

}  // namespace furrow::game
