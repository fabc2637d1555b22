#pragma once

#include <functional>
#include <string>
#include <vector>

namespace furrow {
class Runtime;
}

namespace furrow::autopilot {

class ScreenPlayer;

// What the autopilot reports of one mission or route it played.
struct MissionRun {
  std::string name;  // as the player meets it: "mission 3", "route 7"
  bool won = false;
  double game_seconds = 0;   // game time from the mission's start to its result
  double clock_seconds = 0;  // the mission's own clock at the start; 0 when it has none
  double wall_seconds = 0;
  std::string trouble;  // why it was lost or where it stuck; empty when won
};

using RunReport = std::function<void(const MissionRun&)>;

// Each player starts on the main menu (the health notice passed), plays its missions in order
// by taps and driving alone, reports each as it ends and returns to the main menu.
std::vector<MissionRun> play_tractor_missions(Runtime& runtime, ScreenPlayer& player,
                                              const RunReport& report);
std::vector<MissionRun> play_passenger_routes(Runtime& runtime, ScreenPlayer& player,
                                              const RunReport& report);

}  // namespace furrow::autopilot
