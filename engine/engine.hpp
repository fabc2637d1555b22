#pragma once

namespace furrow {

class Registry;
class Runtime;

// Registers the engine's component classes; registering them again changes nothing.
void register_engine_types(Registry& registry);

// A new runtime's installer (`Runtime(store, assets, install_engine)`): registers the engine's
// classes in the program's registry, then installs every engine system and the keyboard driver.
void install_engine(Runtime& runtime);

}  // namespace furrow
