/*
 * Picks the shaders' opening lines from the version string of whichever GL context is current.
 */
#include "engine/render/gl.hpp"

#include <cstring>

namespace furrow {

bool gl_is_es() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // A null string, as when the query fails, counts as desktop GL.
  return version && std::strncmp(version, "OpenGL ES", 9) == 0;
}

const char* glsl_preamble() {
  return gl_is_es() ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n"
                    : "#version 330 core\n";
}

}  // namespace furrow
