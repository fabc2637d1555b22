// A ui file that includes only layers below it.
#include "engine/render/window.hpp"
#include "engine/ui/canvas.hpp"
