#pragma once

#include "app/autopilot/mission_run.hpp"
#include "app/autopilot/pilot_seat.hpp"

namespace furrow::autopilot {

// Plays tractor mission `number`, which is open on the screen, to its result panel (or until
// it is stuck or unguided), and reports it; the run stays in the mission's scene.
MissionRun play_tractor_mission(Runtime& runtime, ScreenPlayer& player, PilotSeat& seat,
                                int number);

}  // namespace furrow::autopilot
