#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/mesh_renderer.hpp"

namespace furrow {

class Terrain;

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  glm::vec4 color{1, 1, 1, 1};  // multiplies the material's colour (a model's vertex colours)
};

// Triangles with counter-clockwise fronts seen from outside.
struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
};

// The unit primitives, centred on the origin: a 1 m box; a cylinder 1 m across and 1 m tall
// along Y; a sphere 1 m across; a 1 m square plane facing +Y; a capsule 1 m across and 2 m tall.
MeshData primitive_mesh(MeshKind kind);
// Only the top face of the unit box, for boxes too thin for their sides to show.
MeshData box_top_mesh();

// The terrain's heightfield in its object's space, from (0, 0, 0) to its size; uv 0…1 over it.
MeshData terrain_mesh(const Terrain& terrain);

}  // namespace furrow
