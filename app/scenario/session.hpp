#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "app/scenario/check_result.hpp"
#include "app/scenario/runner.hpp"
#include "app/scenario/script.hpp"
#include "engine/core/runtime.hpp"
#include "engine/store/profile_store.hpp"

namespace furrow {
class DevelopmentHost;
class Input;
class Selectable;
}  // namespace furrow

namespace furrow::scenario {

// One run of a script: the game process it plays, the set-up that every launch repeats,
// and the tally of checks.
class Session {
 public:
  Session(const RunOptions& options, std::ostream& out);
  ~Session();

  // Runs the script to its end or to its first script error; returns the exit code.
  int run(const Script& script);

 private:
  void execute(const Command& command);
  void record(const Command& command, const CheckResult& result);

  // Flow
  Runtime& game();
  void launch();
  void close_game();
  void run_frames(int count);
  void apply_setup(Runtime& runtime);

  // Names
  GameObject* find_object(const ObjectName& name);
  GameObject& object(const ObjectName& name);
  Behaviour& behaviour(const BehaviourName& name);
  std::vector<Behaviour*> select(const ClassSelector& selector, const std::string& written);
  nlohmann::json field_value(const Component& component, const std::string& field);
  const TypeInfo& type_named(const std::string& class_name);
  std::string asset_name(const AssetName& name);

  // Checks
  CheckResult check(const Expectation& expectation);
  CheckResult check_world(const Expectation& expectation);

  // Acting on the world models
  void act(const Action& action);
  void act_on_world(const Action& action);
  void print(const Print& print);
  // Clicks, presses or releases a canvas control; a control the player could not use fails the
  // line.
  void use_control(const ObjectName& name, void (Input::*use)(Selectable&));
  void apply_platform(Runtime& runtime);

  RunOptions options_;
  std::ostream& out_;
  const Command* current_ = nullptr;

  std::shared_ptr<ProfileStore> store_;
  std::unique_ptr<Runtime> runtime_;
  std::shared_ptr<DevelopmentHost> host_;
  double frame_step_ = 1.0 / 60;
  glm::ivec2 screen_{1280, 720};
  std::optional<std::chrono::year_month_day> date_;
  bool android_ = false;
  std::vector<Override> overrides_;

  std::size_t log_cursor_ = 0;
  std::size_t host_cursor_ = 0;
  std::size_t played_cursor_ = 0;
  int passed_ = 0;
  int failed_ = 0;
};

}  // namespace furrow::scenario
