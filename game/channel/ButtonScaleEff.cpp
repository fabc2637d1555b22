#include "game/channel/ButtonScaleEff.hpp"

namespace furrow::game {

namespace {
constexpr const char* controller_path = "My/Animations/Controller/ButtonScale";
}

void ButtonScaleEff::describe(ClassInfo<ButtonScaleEff>& c) {
  c.field("scaleStartValue", &ButtonScaleEff::scaleStartValue)
      .field("scaleEndValue", &ButtonScaleEff::scaleEndValue)
      .field("scaleCD", &ButtonScaleEff::scaleCD)
      .field("isAdd", &ButtonScaleEff::isAdd);
}

void ButtonScaleEff::on_enable() {
  animator = owner().ref_to<Animator>();
  try {
    animator->set_controller(controller_path);
  } catch (const DataError&) {
    runtime().log().error("Resources 未找到指定 AnimatorController ");
  }
  animator->set_enabled(false);
  if (scaleEndValue <= scaleStartValue) {
    runtime().log().error("缩放参数错误，请重新设置");
    scaleStartValue = 1;
    scaleEndValue = 1.4f;
  }
  start_sequence(pulse());
}

// Each step waits scaleCD seconds of scaled time; the wait is counted frame by frame so that a
// pause is noticed at once (a plain scaled wait would stand still at time scale 0 for ever).
Sequence ButtonScaleEff::pulse() {
  while (runtime().time_scale() == 1) {
    float step = isAdd ? 0.01f : -0.01f;
    owner().set_local_scale(owner().local_scale() + glm::vec3(step));
    double waited = 0;
    while (waited < scaleCD && runtime().time_scale() == 1) {
      co_await next_frame();
      waited += runtime().time().delta;
    }
  }
  animator->set_enabled(true);
}

void ButtonScaleEff::on_physics_step() {
  float x = owner().local_scale().x;
  if (x >= scaleEndValue && isAdd) {
    isAdd = false;
  } else if (x <= scaleStartValue && !isAdd) {
    isAdd = true;
  }
}

}  // namespace furrow::game
