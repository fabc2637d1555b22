/*
 * Uses the stored "music" key as the one source of truth: setMusic writes it, and on_frame turns
 * it into the volume and the two switch objects.
 */
#include "game/channel/MusicManager.hpp"

#include "engine/audio/audio.hpp"
#include "engine/store/profile_store.hpp"
#include "game/shell/profile_keys.hpp"

namespace furrow::game {

void MusicManager::describe(ClassInfo<MusicManager>& c) {
  c.field("music_on", &MusicManager::music_on)
      .field("music_off", &MusicManager::music_off)
      .operation("setMusic", &MusicManager::setMusic);
}

void MusicManager::on_create() {
  // Written when the key is absent, so a player's saved 0 survives.
  if (!runtime().store().has_key(keys::music)) runtime().store().write_int(keys::music, 1);
}

void MusicManager::on_frame() {
  int music = runtime().store().read_int(keys::music);
  // Other values leave the volume and both objects as they were.
  if (music != 0 && music != 1) return;
  runtime().system<Audio>().set_volume(static_cast<float>(music));
  music_on->set_active(music == 1);
  music_off->set_active(music == 0);
}

void MusicManager::setMusic(int num) {
  runtime().store().write_int(keys::music, num);
}

}  // namespace furrow::game
