#pragma once

// OpenGL 3.3 core entry points. Mesa and libglvnd export the core functions, so prototypes are
// enough and no loader is needed; the code sticks to what GLES 3.0 also has.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <SDL2/SDL_opengl.h>
