#include "app/scenario/session.hpp"

namespace furrow::scenario {

CheckResult Session::check_world(const Expectation&) {
  throw LineError("not yet");
}
void Session::act_on_world(const Action&) {
  throw LineError("not yet");
}
void Session::apply_platform(Runtime&) {}

}  // namespace furrow::scenario
