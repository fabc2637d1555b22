/*
 * Swaps the picture when the language differs from the one last applied, so frames without a
 * change cost one comparison.
 */
#include "game/channel/LocalizationImage.hpp"

#include "engine/ui/canvas.hpp"
#include "game/shell/LocalizationManager.hpp"

namespace furrow::game {

void LocalizationImage::describe(ClassInfo<LocalizationImage>& c) {
  c.field("zh", &LocalizationImage::zh)
      .field("en", &LocalizationImage::en)
      .field("key", &LocalizationImage::key);
}

void LocalizationImage::on_frame() {
  if (LocalizationManager::GetInstance().language != key) apply();
}

void LocalizationImage::apply() {
  // Recorded before a picture is chosen, so a language with no picture here keeps the old one and
  // is not retried each frame.
  key = LocalizationManager::GetInstance().language;
  if (key == LocalizationManager::chinese) {
    owner().require<Image>().set_picture(zh);
  } else if (key == LocalizationManager::english) {
    owner().require<Image>().set_picture(en);
  }
}

}  // namespace furrow::game
