#pragma once

// The GL entry points: OpenGL ES 3.0 on the phone (and in the build's GLES check, which compiles
// the renderer against the GLES 3.0 headers alone), else OpenGL 3.3 core, whose functions Mesa
// and libglvnd export, so prototypes are enough and no loader is needed. The code sticks to what
// GLES 3.0 also has; a desktop build runs in either kind of context.
#if defined(__ANDROID__) || defined(FURROW_GLES_HEADERS)
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <SDL2/SDL_opengl.h>
#endif

namespace furrow {

// Whether the current context is OpenGL ES.
bool gl_is_es();

// The first lines of every shader for the current context: "#version 330 core", or
// "#version 300 es" with the precisions GLES leaves to the shader.
const char* glsl_preamble();

}  // namespace furrow
