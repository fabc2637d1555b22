#include "game/channel/LocalizationText.hpp"

#include "engine/ui/canvas.hpp"
#include "game/shell/LocalizationManager.hpp"

namespace furrow::game {

void LocalizationText::describe(ClassInfo<LocalizationText>& c) {
  c.field("key", &LocalizationText::key);
}

std::optional<std::string> LocalizationText::text() const {
  auto value = LocalizationManager::GetInstance().GetValue(key);
  if (!value) return std::nullopt;
  for (auto at = value->find("@@"); at != std::string::npos; at = value->find("@@", at + 1)) {
    value->replace(at, 2, "\n");
  }
  return value;
}

// A key missing from the language's table leaves the label as it is.
void LocalizationText::apply() {
  auto wanted = text();
  if (!wanted) return;
  Label& label = owner().require<Label>();
  if (label.text() != *wanted) label.set_text(*wanted);
}

}  // namespace furrow::game
