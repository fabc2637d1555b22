#pragma once

#include <string>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// On the level-complete panel: each showing pays 100 coins and, until the player has rated the
// game, opens the rate-us panel.
class completeadd : public Behaviour {
  FURROW_COMPONENT(completeadd)
 public:
  ObjectRef Rateus;      // the rate-us panel
  bool Israte = false;   // set at creation and by CloseRate; read by nothing
  std::string storeUrl;  // the game's store page (http or https)

  static void describe(ClassInfo<completeadd>& c);
  void on_create() override;
  void on_enable() override;

  void rate_us();
  void CloseRate();
};

}  // namespace furrow::game
