#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"
#include "game/missions/passenger/PassengerScript.hpp"

namespace furrow::game {

// What entering a stop volume with a given tag does: walkers and indicators are field names.
struct stop_row {
  enum class outcome { none, complete, fail };
  std::string tag;
  std::vector<std::string> walkers;     // enabled in this order
  std::vector<std::string> indicators;  // shown in this order, removed by the row's loading wait
  outcome ends = outcome::none;         // complete: the final stop; fail: shows LevelFailed only
  bool indicators_first = false;        // show the indicators before releasing the walkers
};

// A passenger route: the walkers held back at creation, the stops, and the loading wait.
struct stop_route {
  std::vector<std::string> creation_list;
  std::vector<stop_row> rows;
  double loading_wait = 2;  // seconds of game time before a stop's indicators go
};

// The behaviour shared by the ten stop-trigger classes on the passenger vehicle; each class
// gives its route table and describes the fields that table names.
class stop_trigger : public Behaviour {
 public:
  static constexpr const char* type_name() { return "stop_trigger"; }
  static constexpr double completion_wait = 2;  // seconds of game time before the panel

  Ref<PassengerScript> m1, m2, m3, m4, m5, m6, f1, f2, f3;
  Ref<PassengerScript> male, drop, male_1pick, female_1pick, female_1drop;
  ObjectRef d, d1, d2, d3, d4, d5, d6, d7, d8;
  ObjectRef LevelComplete;  // the level-complete panel
  ObjectRef LevelFailed;    // the level-failed panel

  void on_create() override;
  void on_trigger(ObjectRef other) override;

  virtual const stop_route& route() const = 0;

  // The fields a route names, in first use, then the panels; for the classes' descriptions.
  static std::vector<std::string> walker_fields(const stop_route& route);
  static std::vector<std::string> indicator_fields(const stop_route& route);
  static Ref<PassengerScript> stop_trigger::*walker_member(std::string_view name);
  static ObjectRef stop_trigger::*indicator_member(std::string_view name);

 private:
  void react(const stop_row& row);
  void enable_walkers(const stop_row& row);
  void show_indicators(const stop_row& row);
  Sequence Passengerloading(const stop_row& row);
  Sequence LevelCompleteloading();
};

// Binds a class to its route and describes exactly the fields its table names.
template <class Self>
class stop_trigger_of : public stop_trigger {
 public:
  static void describe(ClassInfo<Self>& c) {
    const stop_route& table = Self::table();
    for (const auto& name : walker_fields(table)) c.field(name, walker_member(name));
    for (const auto& name : indicator_fields(table)) c.field(name, indicator_member(name));
    c.field("LevelComplete", &stop_trigger::LevelComplete);
    if (std::any_of(table.rows.begin(), table.rows.end(),
                    [](const stop_row& row) { return row.ends == stop_row::outcome::fail; })) {
      c.field("LevelFailed", &stop_trigger::LevelFailed);
    }
  }
  const stop_route& route() const override { return Self::table(); }
};

}  // namespace furrow::game
