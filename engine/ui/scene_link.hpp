#pragma once

#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/data/registry.hpp"

namespace furrow {

// A menu button's way to a scene that no game operation loads: "Load" opens the scene named
// "scene" (letter case ignored) with the time scale back at 1. In scene files: "scene".
class SceneLink : public Behaviour {
  FURROW_COMPONENT(SceneLink)
 public:
  static void describe(ClassInfo<SceneLink>& c);
  void load();

 private:
  std::string scene_;
};

}  // namespace furrow
