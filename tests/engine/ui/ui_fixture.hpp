#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/canvas.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/input.hpp"
#include "support/runtime_fixture.hpp"

namespace furrow::testing {

// A target for click lists: each operation writes what it got into `calls`.
class UiRecorder : public Behaviour {
  FURROW_COMPONENT(UiRecorder)
 public:
  std::vector<std::string> calls;
  Ref<Selectable> lock_target;  // what "Lock" makes non-interactable

  static void describe(ClassInfo<UiRecorder>& c) {
    c.operation("Ping", &UiRecorder::Ping)
        .operation("Count", &UiRecorder::Count)
        .operation("Scale", &UiRecorder::Scale)
        .operation("Say", &UiRecorder::Say)
        .operation("Fail", &UiRecorder::Fail)
        .operation("Lock", &UiRecorder::Lock);
  }
  void Ping() { calls.push_back("Ping"); }
  void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
  void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
  void Say(std::string text) { calls.push_back("Say " + text); }
  void Fail() { throw std::runtime_error("out of seed"); }
  void Lock() { lock_target->set_interactable(false); }
};

// A game process with one recorder object ("Target") and helpers to build canvas UI in code.
class UiFixture : public RuntimeFixture {
 protected:
  UiFixture() {
    registry().add<UiRecorder>();
    target = rt->create_object("Target");
    recorder = rt->add_component<UiRecorder>(*target);
  }

  Input& input() { return rt->system<Input>(); }
  Gui& gui() { return rt->system<Gui>(); }

  ObjectRef canvas(const std::string& name, int sort_order = 0) {
    ObjectRef made = rt->create_object(name);
    rt->add_component<Canvas>(*made).set_sort_order(sort_order);
    return made;
  }

  // A control of type T under `parent` at `rect` (screen fractions).
  template <class T = Button>
  T& control(const std::string& name, ObjectRef parent, Rect rect) {
    ObjectRef made = rt->create_object(name, parent);
    rt->add_component<RectTransform>(*made).set_rect(rect);
    return rt->add_component<T>(*made);
  }

  // An action on the recorder.
  ClickAction call(std::string operation, nlohmann::json argument = nullptr) const {
    return {target, "UiRecorder", std::move(operation), std::move(argument)};
  }

  // A button whose click list says its name to the recorder.
  Button& named_button(const std::string& name, ObjectRef parent, Rect rect) {
    Button& made = control(name, parent, rect);
    made.on_click() = {call("Say", name)};
    return made;
  }

  ObjectRef target;
  Ref<UiRecorder> recorder;
};

}  // namespace furrow::testing
