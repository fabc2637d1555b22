/*
 * Passes one registry through the five folder functions in turn. They are declared here by hand,
 * so a new folder needs both a declaration and a call in register_game_types.
 */
#include "game/game.hpp"

#include "engine/data/registry.hpp"

namespace furrow::game {

// Each game folder registers its own classes.
void register_channel_types(Registry& registry);
void register_shell_types(Registry& registry);
void register_tractor_types(Registry& registry);
void register_passenger_types(Registry& registry);
void register_vehicle_types(Registry& registry);

void register_game_types(Registry& registry) {
  register_channel_types(registry);
  register_shell_types(registry);
  register_tractor_types(registry);
  register_passenger_types(registry);
  register_vehicle_types(registry);
}

}  // namespace furrow::game
