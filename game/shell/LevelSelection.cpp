#include "game/shell/LevelSelection.hpp"

#include <array>
#include <string>

#include "game/shell/MainMenu.hpp"

namespace furrow::game {

namespace {

// The mission roots in mission order: entry k is mission k + 1.
constexpr std::array<ObjectRef LevelSelection::*, 10> roots = {
    &LevelSelection::Level1, &LevelSelection::Level2, &LevelSelection::Level3,
    &LevelSelection::Level4, &LevelSelection::Level5, &LevelSelection::Level6,
    &LevelSelection::Level7, &LevelSelection::Level8, &LevelSelection::Level9,
    &LevelSelection::Level10};

}  // namespace

void LevelSelection::describe(ClassInfo<LevelSelection>& c) {
  for (std::size_t k = 0; k < roots.size(); ++k) c.field("Level" + std::to_string(k + 1), roots[k]);
  c.operation("SeletLevels", &LevelSelection::SeletLevels);
}

void LevelSelection::on_start() {
  SeletLevels();
}

// A mission number outside 1 to 10 leaves all ten hidden.
void LevelSelection::SeletLevels() {
  for (auto root : roots) (this->*root)->set_active(false);
  for (std::size_t k = 0; k < roots.size(); ++k) {
    if (MainMenu::levelNo == static_cast<int>(k) + 1) (this->*roots[k])->set_active(true);
  }
}

}  // namespace furrow::game
