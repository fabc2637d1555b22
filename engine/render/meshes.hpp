#pragma once

#include <array>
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

// A square block of the terrain's grid of cells, drawn on its own so that it can be shaded with
// only the ground layers it shows: cells from `first` to before `end` (x, z), and its triangles'
// place in the terrain mesh's indices.
struct TerrainChunk {
  glm::ivec2 first{0};
  glm::ivec2 end{0};
  std::uint32_t first_index = 0;
  std::uint32_t index_count = 0;
};
// The chunks of a grid of `resolution` × `resolution` heights, row by row.
std::vector<TerrainChunk> terrain_chunks(int resolution);

// The ground layers a chunk shows, from the alpha map as the GPU reads it (`size` texels of four
// weights as bytes, row by row): `count` layers, listed in `layers`, with weight in a texel the
// chunk's pixels may read; `weighed` unless one of them covers the chunk wholly. A chunk without
// any weight lists layer 0, weighed: it is black.
struct ChunkLayers {
  TerrainChunk cells;
  std::array<int, 4> layers{};
  int count = 0;
  bool weighed = true;
};
std::vector<ChunkLayers> chunk_layers(const std::vector<std::uint8_t>& rgba, glm::ivec2 size,
                                      int resolution);

// The terrain's heightfield in its object's space, from (0, 0, 0) to its size; uv 0…1 over it.
// Its triangles run chunk by chunk.
MeshData terrain_mesh(const Terrain& terrain);

}  // namespace furrow
