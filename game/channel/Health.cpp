/*
 * Takes a launch through the health scene and on to MainMenu. Initialize loads that scene, and
 * on_create there either skips the notice for three channels or shows it until the delayed
 * DownHealth. Both branches then store the language, "en" for "overseas" and "zh" otherwise.
 */
#include "game/channel/Health.hpp"

#include "engine/store/profile_store.hpp"
#include "game/channel/Constant.hpp"
#include "game/shell/profile_keys.hpp"

namespace furrow::game {

void Health::describe(ClassInfo<Health>& c) {
  c.field("health", &Health::health)
      .operation("DownHealth", &Health::DownHealth)
      .on_startup("Initialize", &Health::Initialize);
}

void Health::Initialize() {
  // Without this test, a launch that already begins in the health scene would load it a second
  // time.
  if (runtime().scene_name() != "health") runtime().load_scene("health");
}

void Health::on_create() {
  std::string channel = Constant::instance->getChannel();
  if (channel == "none" || channel == "overseas" || channel == "hwedu") {
    health->set_active(false);
    runtime().load_scene("MainMenu");
  } else {
    health->set_active(true);
    invoke("DownHealth", 3);
  }
  runtime().store().write_text(keys::language,
                               Constant::instance->getChannel() == "overseas" ? "en" : "zh");
}

void Health::DownHealth() {
  runtime().load_scene("MainMenu");
}

}  // namespace furrow::game
