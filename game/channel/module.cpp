#include "engine/data/registry.hpp"

namespace furrow::game {

void register_channel_types(Registry& registry) { (void)registry; }

}  // namespace furrow::game
