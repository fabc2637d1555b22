#include "support/probe.hpp"

#include "engine/ui/gui.hpp"

namespace furrow::testing {

int Probe::counter = 0;

std::vector<std::string>& Probe::journal() {
  static std::vector<std::string> lines;
  return lines;
}

void Probe::describe(ClassInfo<Probe>& c) {
  c.field("label", &Probe::label)
      .field("value", &Probe::value)
      .field("target", &Probe::target)
      .field("targets", &Probe::targets)
      .field("load_on_create", &Probe::load_on_create)
      .operation("Bump", &Probe::Bump)
      .operation("Add", &Probe::Add)
      .operation("Say", &Probe::Say)
      .operation("DeactivateTarget", &Probe::DeactivateTarget)
      .static_value("counter", &Probe::counter);
}

void Probe::on_create() {
  note("on_create");
  if (load_on_create) {
    runtime().load_scene("CoreB");
    counter = 42;
  }
}

void FrameProbe::describe(ClassInfo<FrameProbe>& c) {
  c.field("label", &FrameProbe::label).field("value", &FrameProbe::value);
}

void GuiProbe::describe(ClassInfo<GuiProbe>& c) {
  c.field("caption", &GuiProbe::caption).field("presses", &GuiProbe::presses);
}

void GuiProbe::on_gui() {
  Gui& gui = runtime().system<Gui>();
  gui.label({0.0f, 0.0f, 0.2f, 0.1f}, "Score");
  if (gui.button({0.8f, 0.0f, 0.2f, 0.1f}, caption)) ++presses;
}

void register_probes() {
  registry().add<Probe>();
  registry().add<FrameProbe>();
  registry().add<GuiProbe>();
  Probe::journal().clear();
}

}  // namespace furrow::testing
