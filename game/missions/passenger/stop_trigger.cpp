/*
 * Runs a route table. Creation disables the listed walkers; a contact is matched by tag to a row,
 * and react releases that row's walkers, shows its indicators and starts the timed sequences that
 * remove the indicators or end the level. Tables name members as text, and two maps turn those
 * names into member pointers.
 */
#include "game/missions/passenger/stop_trigger.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace furrow::game {

namespace {

using walker_ptr = Ref<PassengerScript> stop_trigger::*;
using indicator_ptr = ObjectRef stop_trigger::*;

// A walker named in a route table must have an entry here. The string_view keys point at literals,
// which outlive the map.
const std::map<std::string_view, walker_ptr>& walkers_by_name() {
  static const std::map<std::string_view, walker_ptr> names = {
      {"m1", &stop_trigger::m1},
      {"m2", &stop_trigger::m2},
      {"m3", &stop_trigger::m3},
      {"m4", &stop_trigger::m4},
      {"m5", &stop_trigger::m5},
      {"m6", &stop_trigger::m6},
      {"f1", &stop_trigger::f1},
      {"f2", &stop_trigger::f2},
      {"f3", &stop_trigger::f3},
      {"male", &stop_trigger::male},
      {"drop", &stop_trigger::drop},
      {"male_1pick", &stop_trigger::male_1pick},
      {"female_1pick", &stop_trigger::female_1pick},
      {"female_1drop", &stop_trigger::female_1drop},
  };
  return names;
}

const std::map<std::string_view, indicator_ptr>& indicators_by_name() {
  static const std::map<std::string_view, indicator_ptr> names = {
      {"d", &stop_trigger::d},   {"d1", &stop_trigger::d1}, {"d2", &stop_trigger::d2},
      {"d3", &stop_trigger::d3}, {"d4", &stop_trigger::d4}, {"d5", &stop_trigger::d5},
      {"d6", &stop_trigger::d6}, {"d7", &stop_trigger::d7}, {"d8", &stop_trigger::d8},
  };
  return names;
}

// Keeps the order of first appearance: adding f1, m1 to a list holding m1 gives m1, f1.
void add_once(std::vector<std::string>& names, const std::vector<std::string>& more) {
  for (const auto& name : more) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
}

}  // namespace

// An unknown name throws std::out_of_range.
walker_ptr stop_trigger::walker_member(std::string_view name) {
  return walkers_by_name().at(name);
}

indicator_ptr stop_trigger::indicator_member(std::string_view name) {
  return indicators_by_name().at(name);
}

// Rows are read as well because a walker can be missing from the creation list: the first route
// gives male, then drop.
std::vector<std::string> stop_trigger::walker_fields(const stop_route& route) {
  std::vector<std::string> names;
  add_once(names, route.creation_list);
  for (const auto& row : route.rows) add_once(names, row.walkers);
  return names;
}

std::vector<std::string> stop_trigger::indicator_fields(const stop_route& route) {
  std::vector<std::string> names;
  for (const auto& row : route.rows) add_once(names, row.indicators);
  return names;
}

// Walkers wait where the scene put them until their stop releases them.
void stop_trigger::on_create() {
  for (const auto& name : route().creation_list) (this->*walker_member(name))->set_enabled(false);
}

// Each contact is handled on its own: no visited stops are kept and no order is enforced.
void stop_trigger::on_trigger(ObjectRef other) {
  const std::string& tag = other->tag();
  for (const auto& row : route().rows) {
    // The first matching row wins, and a tag without a row does nothing.
    if (row.tag == tag) return react(row);
  }
}

void stop_trigger::react(const stop_row& row) {
  // A fail row returns before its walkers or indicators are looked at.
  if (row.ends == stop_row::outcome::fail) {
    LevelFailed->set_active(true);
    return;
  }
  // The order matters when showing an indicator fails: with indicators first the walkers stay
  // unreleased, otherwise they are already enabled.
  if (row.indicators_first) {
    show_indicators(row);
    enable_walkers(row);
  } else {
    enable_walkers(row);
    show_indicators(row);
  }
  // No indicators means no sequences, so a row with the complete outcome needs at least one
  // indicator to end the level.
  if (row.indicators.empty()) return;
  start_sequence(Passengerloading(row));
  // Both waits are started by the same contact; completion does not wait for the loading sequence
  // to finish.
  if (row.ends == stop_row::outcome::complete) start_sequence(LevelCompleteloading());
}

void stop_trigger::enable_walkers(const stop_row& row) {
  for (const auto& name : row.walkers) (this->*walker_member(name))->set_enabled(true);
}

// An indicator removed by an earlier visit ends the reaction here.
void stop_trigger::show_indicators(const stop_row& row) {
  for (const auto& name : row.indicators) (this->*indicator_member(name))->set_active(true);
}

// Indicators that are already gone are passed over; one the scene never set ends the wait's work.
Sequence stop_trigger::Passengerloading(const stop_row& row) {
  // The row is held by reference across this wait, so route tables must outlive it; the static
  // tables do.
  co_await seconds(route().loading_wait);
  for (const auto& name : row.indicators) {
    ObjectRef indicator = this->*indicator_member(name);
    // Generation 0 separates a reference that was never set from one whose object has been
    // removed.
    if (indicator.id().generation == 0) throw MissingReference(name + " is not set");
    if (indicator) runtime().destroy(indicator);
  }
}

Sequence stop_trigger::LevelCompleteloading() {
  co_await seconds(completion_wait);
  // Completion freezes game time, whereas the fail outcome only shows its panel.
  runtime().set_time_scale(0);
  LevelComplete->set_active(true);
}

}  // namespace furrow::game
