#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/component.hpp"
#include "engine/core/sequence.hpp"

namespace furrow {

// The per-frame hooks the runtime keeps a call list for.
enum class FrameHook : std::uint8_t { physics_step, frame, late_frame, gui, count };
inline constexpr std::size_t frame_hook_count = static_cast<std::size_t>(FrameHook::count);

// A component with an enabled flag and lifecycle hooks; the game's code is made of these.
class Behaviour : public Component {
 public:
  static constexpr const char* type_name() { return "Behaviour"; }
  virtual void on_create() {}
  virtual void on_enable() {}
  virtual void on_disable() {}
  virtual void on_start() {}
  virtual void on_physics_step() {}
  virtual void on_frame() {}
  virtual void on_late_frame() {}
  virtual void on_gui() {}
  virtual void on_trigger(ObjectRef /*other*/) {}
  virtual void on_collision(ObjectRef /*other*/) {}
  virtual void on_destroy() {}

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool is_active_and_enabled() const { return live_; }

  // Runs the sequence's first steps now; it then resumes when its waits are over.
  void start_sequence(Sequence sequence);
  // Ends every sequence this behaviour runs.
  void stop_sequences();
  // Runs the registered operation `operation` of this behaviour after `delay` s of scaled time.
  void invoke(std::string_view operation, double delay);

 private:
  friend class Runtime;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;
  bool start_pending_ = false;
  std::uint32_t hooks_ = 0;  // bit per FrameHook the class overrides
  std::array<std::int32_t, frame_hook_count> hook_slot_{-1, -1, -1, -1};
};

// Which frame hooks class T overrides, so the runtime only calls those.
template <class T>
constexpr std::uint32_t frame_hooks_of() {
  static_assert(std::is_base_of_v<Behaviour, T>, "frame hooks belong to behaviours");
  std::uint32_t mask = 0;
  auto bit = [](FrameHook hook) { return 1u << static_cast<unsigned>(hook); };
  if (!std::is_same_v<decltype(&T::on_physics_step), void (Behaviour::*)()>)
    mask |= bit(FrameHook::physics_step);
  if (!std::is_same_v<decltype(&T::on_frame), void (Behaviour::*)()>) mask |= bit(FrameHook::frame);
  if (!std::is_same_v<decltype(&T::on_late_frame), void (Behaviour::*)()>)
    mask |= bit(FrameHook::late_frame);
  if (!std::is_same_v<decltype(&T::on_gui), void (Behaviour::*)()>) mask |= bit(FrameHook::gui);
  return mask;
}

}  // namespace furrow
