#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/behaviour.hpp"
#include "engine/data/registry.hpp"

namespace furrow {

// A clip player: plays named clips on its object. In scene files: "clips" (the clip names it
// has), "clip" (the default clip) and "playAutomatically" (plays the default clip each time the
// player becomes enabled and active).
class Animation : public Behaviour {
  FURROW_COMPONENT(Animation)
 public:
  static void describe(ClassInfo<Animation>& c);

  void on_enable() override;

  // Plays the clip of that name in place of the one playing; throws std::invalid_argument for a
  // clip the player does not have.
  void play(std::string clip);
  void stop() { playing_.clear(); }
  bool is_playing(std::string_view clip) const { return !playing_.empty() && playing_ == clip; }
  bool is_playing() const { return !playing_.empty(); }
  const std::string& playing() const { return playing_; }

  const std::vector<std::string>& clips() const { return clips_; }
  void add_clip(std::string clip) { clips_.push_back(std::move(clip)); }
  // Every clip played, in order.
  const std::vector<std::string>& plays() const { return plays_; }

 private:
  std::vector<std::string> clips_;
  std::string default_clip_;
  bool play_automatically_ = true;
  std::string playing_;
  std::vector<std::string> plays_;
};

// One key of a scale curve.
struct ScaleKey {
  float time = 0;
  glm::vec3 scale{1};
};

// A state of an animator controller: a scale curve over `length` seconds, repeated when it loops,
// otherwise held at its end or followed by the state `next`.
struct AnimatorState {
  std::string name;
  float length = 0;
  bool loop = false;
  std::string next;
  std::vector<ScaleKey> scale;

  // The curve's scale at `time` seconds into the state (between keys by straight lines).
  glm::vec3 scale_at(float time) const;
};

// A controller, as a packaged resource `<path>.json` under assets/resources/:
//   {"default": "Pulse",
//    "states": [{"name": "Pulse", "loop": true, "length": 1,
//                "scale": [{"time": 0, "value": 1}, {"time": 0.5, "value": [1.1, 1.1, 1]}]}]}
// A key's value is one number (the same on every axis) or [x, y, z]; "length" defaults to the
// last key's time; "next" names the state that follows one that does not loop.
struct AnimatorController {
  std::string name;
  std::string default_state;
  std::vector<AnimatorState> states;

  // The state's position in `states`, or -1.
  int find(std::string_view state) const;
};
using ControllerRef = std::shared_ptr<const AnimatorController>;

// Reads a controller; throws DataError naming what is wrong.
AnimatorController parse_animator_controller(const nlohmann::json& json, std::string name);

// Plays the states of a controller on its object's local scale. It runs in real time, so it goes
// on while the game is paused (time scale 0). In scene files: "controller" (the resource path,
// e.g. "My/Animations/Controller/ButtonScale") and "speed".
class Animator : public Behaviour {
  FURROW_COMPONENT(Animator)
 public:
  static void describe(ClassInfo<Animator>& c);

  void on_create() override;
  void on_enable() override;
  void on_frame() override;

  // Loads the controller at that resource path (shared per game process).
  void set_controller(std::string path);
  const ControllerRef& controller() const { return controller_; }
  // Enters the state from its start; throws std::invalid_argument for an unknown state.
  void play(std::string state);
  // The state playing, or an empty text without a controller.
  std::string current_state() const;
  float state_time() const { return time_; }
  float speed() const { return speed_; }
  void set_speed(float speed) { speed_ = speed; }

 private:
  void advance(float seconds);
  void apply() const;

  std::string controller_path_;
  float speed_ = 1;
  ControllerRef controller_;
  int state_ = -1;
  float time_ = 0;
};

}  // namespace furrow
