#include "engine/render/gl_textures.hpp"

#include <algorithm>
#include <vector>

#include <stb/stb_image.h>
#include <stb/stb_image_resize.h>

#include "engine/core/log.hpp"
#include "engine/render/gl.hpp"

namespace furrow {

namespace {

// Sends each mip level made here: the software GL draws glGenerateMipmap level by level and
// waits for each, some 15 ms a picture even for the game's small ones.
void upload_mip_levels(int width, int height, const unsigned char* rgba) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  std::vector<unsigned char> level(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
  for (int mip = 1; width > 1 || height > 1; ++mip) {
    const int next_width = std::max(1, width / 2);
    const int next_height = std::max(1, height / 2);
    std::vector<unsigned char> next(static_cast<std::size_t>(next_width) * next_height * 4);
    stbir_resize_uint8(level.data(), width, height, 0, next.data(), next_width, next_height, 0, 4);
    glTexImage2D(GL_TEXTURE_2D, mip, GL_RGBA8, next_width, next_height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, next.data());
    level = std::move(next);
    width = next_width;
    height = next_height;
  }
}

GLuint make_texture(int width, int height, const unsigned char* rgba, GLenum wrap) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  upload_mip_levels(width, height, rgba);
  // Each pixel reads the nearer mip level: blending two cost the software GL a twentieth of its
  // frame, and the game's flat-coloured pictures show no step between levels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrap));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrap));
  return id;
}

}  // namespace

GlTextures::GlTextures() {
  const unsigned char white[4] = {255, 255, 255, 255};
  white_ = make_texture(1, 1, white, GL_REPEAT);
}

GlTextures::~GlTextures() {
  for (auto& [key, id] : textures_) glDeleteTextures(1, &id);
  glDeleteTextures(1, &white_);
}

std::uint32_t GlTextures::get(const Texture* texture, Wrap wrap) {
  if (!texture) return white_;
  auto key = std::pair(texture->file.string(), wrap);
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  std::uint32_t id = load(*texture, wrap);
  textures_.emplace(key, id);
  return id;
}

std::uint32_t GlTextures::load(const Texture& texture, Wrap wrap) {
  GLenum gl_wrap = wrap == Wrap::repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  if (!texture.pixels.empty())
    return make_texture(texture.width, texture.height, texture.pixels.data(), gl_wrap);
  int width = 0;
  int height = 0;
  int channels = 0;
  // Rows stay top first: v = 0 is the picture's top, as the canvas wants; 3D shaders flip v.
  unsigned char* pixels = stbi_load(texture.file.c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    log().error("texture " + texture.name + " cannot be read: " + stbi_failure_reason());
    return white_;
  }
  GLuint id = make_texture(width, height, pixels, gl_wrap);
  stbi_image_free(pixels);
  return id;
}

}  // namespace furrow
