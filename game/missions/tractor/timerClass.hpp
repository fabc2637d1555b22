#pragma once

#include <string>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/gui.hpp"

namespace furrow::game {

// A stand-alone countdown drawn as minutes and seconds by the immediate GUI pass.
class timerClass : public Behaviour {
  FURROW_COMPONENT(timerClass)
 public:
  static constexpr int text_style = 6;  // the skin's own style that draws the text

  static float myTimer;  // remaining seconds

  float timer = 0;  // starting seconds
  int minutes = 0;
  int seconds = 0;
  std::string textTime;
  bool isInMyTimer = false;  // the label is drawn only once the clock has stepped
  bool isGameOver = false;
  bool isFail = false;
  TextureRef timerframe;
  SkinRef guiskin;

  static void describe(ClassInfo<timerClass>& c);
  void on_start() override;
  void on_frame() override;
  void on_gui() override;
};

}  // namespace furrow::game
