#include "engine/data/registry.hpp"

namespace furrow::game {

void register_tractor_types(Registry& registry) { (void)registry; }

}  // namespace furrow::game
