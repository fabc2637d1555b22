/*
 * Defines small components whose fields and operations are registered by name through ClassInfo,
 * so an engine can set, call and observe them. Results land in state that can be read afterwards:
 * static counters, a shared journal, the log, or per-object fields such as the press count.
 * Platform requests go through one helper that looks up the Platform system in the runtime.
 */
#include "support/probe.hpp"

#include "engine/platform/host_activity.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/gui.hpp"

namespace furrow::testing {

int Probe::counter = 0;
int Probe::startup_runs = 0;

// The function-local static is built on first use and returned by reference, so every caller edits
// the same list.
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
      .operation("RewardSuccess", &Probe::RewardSuccess)
      .operation("AskHost", &Probe::AskHost)
      .operation("Remind", &Probe::Remind)
      .operation("Open", &Probe::Open)
      .operation("Quit", &Probe::Quit)
      .static_value("counter", &Probe::counter)
      .on_startup("CountStartup", [] { ++startup_runs; });
}

// With load_on_create set, counter becomes 42 only once load_scene has returned; if that call
// throws, counter keeps its earlier value.
void Probe::on_create() {
  note("on_create");
  if (load_on_create) {
    runtime().load_scene("CoreB");
    counter = 42;
  }
}

Platform& platform() {
  return runtime().system<Platform>();
}

// Throws when there is no host, before anything is called or logged.
void Probe::AskHost(std::string method) {
  HostActivity* host = platform().host();
  if (!host) throw std::runtime_error("no host activity");
  runtime().log().info(method + " answered " + to_string(host->call(method)));
}

void Probe::Remind(std::string title) {
  platform().schedule_notification({6 * 3600, title, "Come back", "Message", {0, 0.6f, 1, 1}});
}

void Probe::Open(std::string url) {
  platform().open_url(url);
}

void Probe::Quit() {
  platform().quit();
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

void HandleProbe::describe(ClassInfo<HandleProbe>& c) {
  c.field("Pause", &HandleProbe::Pause)
      .field("coinsLabel", &HandleProbe::coinsLabel)
      .field("spots", &HandleProbe::spots)
      .field("value", &HandleProbe::value)
      .operation("Reach", &HandleProbe::Reach);
}

void HandleProbe::on_frame() {
  if (reach_each_frame) Reach();
}

void HandleProbe::Reach() {
  ObjectRef().get();
}

// Reach runs after the co_await resumes, so whatever it throws arises inside the resumed
// coroutine.
Sequence HandleProbe::reach_next_frame() {
  co_await next_frame();
  Reach();
}

// Empties the journal but leaves counter and startup_runs as they were.
void register_probes() {
  registry().add<Probe>();
  registry().add<FrameProbe>();
  registry().add<GuiProbe>();
  registry().add<HandleProbe>();
  Probe::journal().clear();
}

}  // namespace furrow::testing
