#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// The legacy menu's next-mission button: missions 1 to 6 replay the current scene, 7 to 10 go
// to scene list position 2.
class guicontrolerscript : public Behaviour {
  FURROW_COMPONENT(guicontrolerscript)
 public:
  static void describe(ClassInfo<guicontrolerscript>& c);
  void next();
};

}  // namespace furrow::game
