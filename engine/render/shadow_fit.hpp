#pragma once

#include <glm/glm.hpp>

namespace furrow {

// The sun's view for the shadow map, fitted to what a camera sees.
struct ShadowView {
  glm::mat4 light{1};     // world to the map's clip space
  float depth_range = 1;  // metres between the map's near and far planes
  float texel = 0;        // metres one texel of the map covers, across its wider side
};

// Fits the shadow map to the part of the camera's view (`view_projection`) nearer than `distance`
// metres, looking along −`to_sun`. Its near plane is pulled `reach` metres towards the sun so that
// casters outside the view (a silo behind the camera) still shadow what is in it. The window moves
// in whole texels of a `map_size` map, so edges do not crawl as the camera moves.
ShadowView fit_shadow(const glm::mat4& view_projection, glm::vec3 to_sun, float distance,
                      float reach, int map_size);

}  // namespace furrow
