#pragma once

#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/click_list.hpp"

namespace furrow {

// A key's click list: each frame the key went down (also while the game is paused), "onKey"
// runs, as a button's onClick would (the back key's way to the menu). A key name that does not
// exist is reported once, when the behaviour is created, and the behaviour then does nothing.
// In scene files: "key" (a key name, "Escape" for the back key), "onKey".
class KeyAction : public Behaviour {
  FURROW_COMPONENT(KeyAction)
 public:
  static void describe(ClassInfo<KeyAction>& c);
  void on_create() override;
  void on_frame() override;

 private:
  std::string key_;
  std::string canonical_;  // the key's canonical name; empty while the name is unknown
  ClickList on_key_;
};

}  // namespace furrow
