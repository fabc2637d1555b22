#pragma once

namespace furrow {
class Registry;
}

namespace furrow::game {

// Registers every behaviour class of the game, so scene files can name them.
void register_game_types(Registry& registry);

}  // namespace furrow::game
