/*
 * Reads animator controllers from JSON and plays them on an object's local scale, and keeps track
 * of which named clip an Animation is playing. parse_animator_controller() checks every state name
 * up front, so Animator can follow them by index later. An Animator enters a state through play(),
 * then each frame advance() moves the time and perhaps the state, and apply() writes the curve's
 * scale to the object. Animation moves nothing itself: it only records names.
 */
#include "engine/render/animation.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/runtime.hpp"
#include "engine/render/rendering.hpp"

namespace furrow {

namespace {

glm::vec3 read_scale(const nlohmann::json& value) {
  if (value.is_number()) return glm::vec3(value.get<float>());
  if (value.is_array() && value.size() == 3) {
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
  }
  throw DataError("a scale is a number or [x, y, z]");
}

AnimatorState read_state(const nlohmann::json& json) {
  AnimatorState state;
  state.name = json.at("name").get<std::string>();
  state.loop = json.value("loop", false);
  state.next = json.value("next", std::string());
  for (const auto& key : json.value("scale", nlohmann::json::array())) {
    state.scale.push_back({key.at("time").get<float>(), read_scale(key.at("value"))});
  }
  // scale_at() relies on this order. Equal times are allowed and make a jump: the earlier key
  // holds at that time, the later one just after it.
  if (!std::is_sorted(state.scale.begin(), state.scale.end(),
                      [](const ScaleKey& a, const ScaleKey& b) { return a.time < b.time; })) {
    throw DataError("state '" + state.name + "': scale keys out of time order");
  }
  // Without a "length" the state ends at its last key, or at once if it has no keys.
  state.length = json.value("length", state.scale.empty() ? 0.0f : state.scale.back().time);
  return state;
}

}  // namespace

// ---- Animation

void Animation::describe(ClassInfo<Animation>& c) {
  c.field("clips", &Animation::clips_)
      .field("clip", &Animation::default_clip_)
      .field("playAutomatically", &Animation::play_automatically_)
      .operation("Play", &Animation::play)
      .operation("Stop", &Animation::stop);
}

void Animation::on_enable() {
  if (play_automatically_ && !default_clip_.empty()) play(default_clip_);
}

void Animation::play(std::string clip) {
  // Checked before anything changes, so a failed call leaves the current clip playing.
  if (std::find(clips_.begin(), clips_.end(), clip) == clips_.end()) {
    throw std::invalid_argument("no animation clip '" + clip + "' on " + owner().path());
  }
  plays_.push_back(clip);
  playing_ = std::move(clip);
}

// ---- controllers

glm::vec3 AnimatorState::scale_at(float time) const {
  // Times before the first key or after the last take that key's scale; no keys at all means a
  // scale of 1.
  if (scale.empty()) return glm::vec3(1);
  if (time <= scale.front().time) return scale.front().scale;
  for (std::size_t i = 1; i < scale.size(); ++i) {
    const ScaleKey& before = scale[i - 1];
    const ScaleKey& after = scale[i];
    if (time <= after.time) {
      float span = after.time - before.time;
      // With keys 1 at 0 s and 1.1 at 0.5 s, time 0.25 gives t = 0.5 and a scale of 1.05.
      float t = span > 0 ? (time - before.time) / span : 1.0f;
      return glm::mix(before.scale, after.scale, t);
    }
  }
  return scale.back().scale;
}

int AnimatorController::find(std::string_view state) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == state) return static_cast<int>(i);
  }
  return -1;
}

AnimatorController parse_animator_controller(const nlohmann::json& json, std::string name) {
  AnimatorController controller;
  controller.name = std::move(name);
  try {
    for (const auto& state : json.at("states")) controller.states.push_back(read_state(state));
    if (controller.states.empty()) throw DataError("a controller needs a state");
    controller.default_state = json.value("default", controller.states.front().name);
    if (controller.find(controller.default_state) < 0) {
      throw DataError("no state '" + controller.default_state + "' to start in");
    }
    // Runs once all states are read, because `next` may name a state further down the list.
    for (const auto& state : controller.states) {
      if (!state.next.empty() && controller.find(state.next) < 0) {
        throw DataError("state '" + state.name + "' goes on to unknown state '" + state.next + "'");
      }
    }
  } catch (const nlohmann::json::exception& e) {
    // JSON errors become DataError too, so callers handle one type, with the controller's name in
    // front.
    throw DataError(controller.name + ": " + e.what());
  } catch (const DataError& e) {
    throw DataError(controller.name + ": " + e.what());
  }
  return controller;
}

// ---- Animator

void Animator::describe(ClassInfo<Animator>& c) {
  c.field("controller", &Animator::controller_path_)
      .field("speed", &Animator::speed_)
      .operation("Play", &Animator::play);
}

void Animator::on_create() {
  if (!controller_path_.empty()) set_controller(controller_path_);
}

void Animator::on_enable() {
  if (controller_) play(controller_->default_state);
}

void Animator::on_frame() {
  // A state index of 0 or more implies a controller, so advance() and apply() use controller_
  // without a check.
  if (state_ < 0) return;
  advance(static_cast<float>(runtime().time().real_delta) * speed_);
  apply();
}

void Animator::set_controller(std::string path) {
  // Loaded before any member changes, so if loading throws, the old controller and state remain.
  controller_ = runtime().system<Rendering>().animator_controller(path);
  controller_path_ = std::move(path);
  // The old index belongs to the old controller's states. An inactive animator stays at -1 until
  // on_enable() starts the default state.
  state_ = -1;
  if (is_active_and_enabled()) play(controller_->default_state);
}

void Animator::play(std::string state) {
  // Without a controller every name is unknown, so this throws.
  int found = controller_ ? controller_->find(state) : -1;
  if (found < 0) {
    throw std::invalid_argument("no animator state '" + state + "' on " + owner().path());
  }
  state_ = found;
  time_ = 0;
  // Shows the state's first scale at once and does not wait for the next frame.
  apply();
}

std::string Animator::current_state() const {
  return state_ < 0 ? std::string() : controller_->states[state_].name;
}

void Animator::advance(float seconds) {
  time_ += seconds;
  const AnimatorState& state = controller_->states[state_];
  if (time_ < state.length) return;
  if (state.loop) {
    // Keeps the part past the end: length 1 and time 2.3 go on at 0.3. A zero length is handled
    // apart because fmod by 0 gives NaN.
    time_ = state.length > 0 ? std::fmod(time_, state.length) : 0;
  } else if (!state.next.empty()) {
    // The time left over carries into the next state: length 0.5 and time 0.6 start it at 0.1. One
    // call makes at most one such step.
    time_ -= state.length;
    state_ = controller_->find(state.next);
  } else {
    time_ = state.length;
  }
}

void Animator::apply() const {
  const AnimatorState& state = controller_->states[state_];
  // A state without keys leaves the object's scale as it was.
  if (!state.scale.empty()) owner().set_local_scale(state.scale_at(time_));
}

}  // namespace furrow
