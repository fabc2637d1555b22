// A physics file that reaches up into the ui layer: the layer check must refuse it.
#include "engine/core/runtime.hpp"
#include "engine/ui/input.hpp"
