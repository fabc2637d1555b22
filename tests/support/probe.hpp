#pragma once

#include <string>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::testing {

// A behaviour that writes each hook it hears into a shared journal, as "label:hook".
class Probe : public Behaviour {
  FURROW_COMPONENT(Probe)
 public:
  static std::vector<std::string>& journal();
  static int counter;       // a process-wide value
  static int startup_runs;  // how often the start-up hook ran, over all processes

  std::string label;
  int value = 0;
  ObjectRef target;
  std::vector<ObjectRef> targets;
  bool load_on_create = false;  // asks for scene "CoreB" in on_create, then writes counter

  static void describe(ClassInfo<Probe>& c);
  void on_create() override;
  void on_enable() override { note("on_enable"); }
  void on_disable() override { note("on_disable"); }
  void on_start() override { note("on_start"); }
  void on_destroy() override { note("on_destroy"); }
  void on_trigger(ObjectRef other) override { note("on_trigger " + other->name()); }
  void on_collision(ObjectRef other) override { note("on_collision " + other->name()); }

  void Bump() { ++value; }
  void Add(int amount) { value += amount; }
  void Say(std::string text) { note("say " + text); }
  void DeactivateTarget() { target->set_active(false); }
  void RewardSuccess() { ++value; }
  // Platform requests, as the game's bridge and reminders make them.
  void AskHost(std::string method);
  void Remind(std::string title);
  void Open(std::string url);
  void Quit();

 private:
  void note(const std::string& hook) { journal().push_back(label + ":" + hook); }
};

// A probe that also counts frame hooks.
class FrameProbe : public Probe {
  FURROW_COMPONENT(FrameProbe)
 public:
  int frames = 0;
  int late_frames = 0;
  int physics_steps = 0;
  static void describe(ClassInfo<FrameProbe>& c);
  void on_frame() override { ++frames; }
  void on_late_frame() override { ++late_frames; }
  void on_physics_step() override { ++physics_steps; }
};

// Draws a label and a button in the immediate GUI pass; counts the button's taps.
class GuiProbe : public Behaviour {
  FURROW_COMPONENT(GuiProbe)
 public:
  std::string caption = "Pause";
  int presses = 0;
  static void describe(ClassInfo<GuiProbe>& c);
  void on_gui() override;
};

// Holds a handle field of each kind; Reach fails on a handle that is none of its fields.
class HandleProbe : public Behaviour {
  FURROW_COMPONENT(HandleProbe)
 public:
  ObjectRef Pause;
  Ref<Probe> coinsLabel;
  std::vector<ObjectRef> spots;
  int value = 0;
  bool reach_each_frame = false;  // not a scene field: lets a test fail the frame hook

  static void describe(ClassInfo<HandleProbe>& c);
  void on_frame() override;
  void Reach();
  Sequence reach_next_frame();
};

// Registers the probes and resets their journal.
void register_probes();

}  // namespace furrow::testing
