/*
 * Sets up a development host completely, then hands it to the runtime's platform, which is told to
 * answer as Android.
 */
#include "app/phone.hpp"

#include "engine/core/runtime.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/platform/platform.hpp"

namespace furrow {

std::shared_ptr<DevelopmentHost> act_as_phone(Runtime& runtime, StandInVideo& video,
                                              const std::string& channel) {
  auto host = std::make_shared<DevelopmentHost>();
  host->set_receiver(runtime.scene_list().host_receiver);
  host->set_channel(channel);
  host->set_reward(true);
  host->set_age(12);
  // The player is captured by reference, while `watched` is moved on to it, to be called when the
  // video ends.
  host->set_video_player(
      [&video](std::function<void()> watched) { video.start(std::move(watched)); });
  Platform& platform = runtime.system<Platform>();
  platform.set_android(true);
  platform.set_host(host);
  return host;
}

}  // namespace furrow
