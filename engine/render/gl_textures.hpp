#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/data/assets.hpp"

namespace furrow {

// The GL textures of the game's pictures, read from their files once each, top row first. Needs a
// current GL context for its whole life.
class GlTextures {
 public:
  enum class Wrap { repeat, clamp };

  GlTextures();
  ~GlTextures();
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  // The texture of that picture; a picture that cannot be read draws as white.
  std::uint32_t get(const Texture* texture, Wrap wrap = Wrap::repeat);
  std::uint32_t white() const { return white_; }

 private:
  std::uint32_t load(const Texture& texture, Wrap wrap);

  std::uint32_t white_ = 0;
  std::map<std::pair<std::string, Wrap>, std::uint32_t> textures_;
};

}  // namespace furrow
