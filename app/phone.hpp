#pragma once

#include <memory>
#include <string>

#include "app/stand_in_video.hpp"
#include "engine/platform/host_activity.hpp"

namespace furrow {

class Runtime;

// Makes `runtime` play as on a phone: the platform answers Android, and the development host
// answers the channel bridge for `channel` with videos offered, each "openVideo" played by
// `video` and reported to the scene list's receiver only when watched to the end. The host
// must not outlive `video`.
std::shared_ptr<DevelopmentHost> act_as_phone(Runtime& runtime, StandInVideo& video,
                                              const std::string& channel);

}  // namespace furrow
