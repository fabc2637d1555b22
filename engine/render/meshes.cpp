/*
 * Builds triangle data on the CPU: the unit primitives from a few shared helpers, the terrain's
 * grid from its heights, and the split of that grid into chunks. Quads, rings and caps are
 * appended to one MeshData, so a shape is put together from several calls. terrain_mesh writes its
 * indices in the order terrain_chunks lays out, which lets a chunk be drawn as one range of
 * indices. chunk_layers walks the same chunks to find the ground layers each one needs.
 */
#include "engine/render/meshes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/render/terrain.hpp"

namespace furrow {

namespace {

// add_ring, join_rings and add_cap must all use this same number, or the indices would miss their
// vertices.
constexpr int round_segments = 24;
constexpr float tau = 2 * std::numbers::pi_v<float>;
constexpr int terrain_chunk_cells = 8;  // a chunk's side, in cells

// u and v are half edges, so the quad measures 2u by 2v about its centre. The normal is v × u: u
// along +X with v along +Z faces +Y, and swapping the two turns the face round. The triangles
// front the side the normal points to.
void add_quad(MeshData& mesh, glm::vec3 centre, glm::vec3 u, glm::vec3 v) {
  auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  glm::vec3 normal = glm::normalize(glm::cross(v, u));
  mesh.vertices.push_back({centre - u - v, normal, {0, 0}});
  mesh.vertices.push_back({centre + u - v, normal, {1, 0}});
  mesh.vertices.push_back({centre + u + v, normal, {1, 1}});
  mesh.vertices.push_back({centre - u + v, normal, {0, 1}});
  mesh.indices.insert(mesh.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

MeshData box() {
  MeshData mesh;
  const float h = 0.5f;
  add_quad(mesh, {h, 0, 0}, {0, 0, h}, {0, h, 0});
  add_quad(mesh, {-h, 0, 0}, {0, 0, -h}, {0, h, 0});
  add_quad(mesh, {0, h, 0}, {h, 0, 0}, {0, 0, h});
  add_quad(mesh, {0, -h, 0}, {-h, 0, 0}, {0, 0, h});
  add_quad(mesh, {0, 0, h}, {-h, 0, 0}, {0, h, 0});
  add_quad(mesh, {0, 0, -h}, {h, 0, 0}, {0, h, 0});
  return mesh;
}

MeshData plane() {
  MeshData mesh;
  add_quad(mesh, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.5f});
  return mesh;
}

// A ring of vertices about Y at height y and radius r, with the given normals' Y part.
void add_ring(MeshData& mesh, float y, float r, float normal_y, float v) {
  // The last vertex lies where the first does but has u = 1 instead of 0. Without it the last
  // segment would run the texture back from 23/24 to 0.
  for (int i = 0; i <= round_segments; ++i) {
    float a = tau * static_cast<float>(i) / round_segments;
    glm::vec3 out{std::cos(a), 0, std::sin(a)};
    // The max keeps a rounding error from giving the square root a negative number.
    glm::vec3 normal = glm::normalize(out * std::sqrt(std::max(0.0f, 1 - normal_y * normal_y)) +
                                      glm::vec3(0, normal_y, 0));
    mesh.vertices.push_back(
        {out * r + glm::vec3(0, y, 0), normal, {static_cast<float>(i) / round_segments, v}});
  }
}

// Joins each ring to the next one, rings of round_segments + 1 vertices from `first`.
void join_rings(MeshData& mesh, std::uint32_t first, int rings) {
  const std::uint32_t n = round_segments + 1;
  for (int ring = 0; ring + 1 < rings; ++ring) {
    for (std::uint32_t i = 0; i < round_segments; ++i) {
      // Rings have 25 vertices, so with first = 0, ring 1 and i = 2 give a = 27, and b = 52 is the
      // vertex of the next ring at the same angle.
      std::uint32_t a = first + static_cast<std::uint32_t>(ring) * n + i;
      std::uint32_t b = a + n;
      mesh.indices.insert(mesh.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
  }
}

// A cap has its own rim vertices even where a ring already lies, because its normals point along Y
// and the ring's point outwards.
void add_cap(MeshData& mesh, float y, float r, float facing) {
  auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({{0, y, 0}, {0, facing, 0}, {0.5f, 0.5f}});
  for (int i = 0; i <= round_segments; ++i) {
    float a = tau * static_cast<float>(i) / round_segments;
    glm::vec2 c{std::cos(a), std::sin(a)};
    mesh.vertices.push_back({{c.x * r, y, c.y * r}, {0, facing, 0}, c * 0.5f + 0.5f});
  }
  for (std::uint32_t i = 0; i < round_segments; ++i) {
    std::uint32_t a = centre + 1 + i;
    // Seen from below, the rim runs the other way round, so the two rim vertices trade places to
    // keep the front outside.
    if (facing > 0) {
      mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
    } else {
      mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
    }
  }
}

MeshData cylinder() {
  MeshData mesh;
  add_ring(mesh, -0.5f, 0.5f, 0, 0);
  add_ring(mesh, 0.5f, 0.5f, 0, 1);
  join_rings(mesh, 0, 2);
  add_cap(mesh, 0.5f, 0.5f, 1);
  add_cap(mesh, -0.5f, 0.5f, -1);
  return mesh;
}

// A sphere of radius 0.5 cut at its equator, the lower half moved `stretch` down and the upper
// half `stretch` up, the gap closed by a straight band: a sphere at 0, a capsule above.
MeshData rounded(float stretch) {
  MeshData mesh;
  const int half = 8;  // rings from a pole to the equator
  int rings = 0;
  for (int ring = 0; ring <= 2 * half; ++ring) {
    float t = static_cast<float>(ring) / (2 * half);
    float polar = std::numbers::pi_v<float> * (1 - t);  // from the bottom pole up
    auto add = [&](float offset) {
      add_ring(mesh, 0.5f * std::cos(polar) + offset, 0.5f * std::sin(polar), std::cos(polar), t);
      ++rings;
    };
    if (ring <= half) add(-stretch);
    // The equator is added a second time only when stretched, which makes the straight band: 17
    // rings for the sphere, 18 for the capsule. With a stretch of 0.5 the poles lie at y = -1 and
    // 1.
    if (ring > half || (ring == half && stretch > 0)) add(stretch);
  }
  join_rings(mesh, 0, rings);
  return mesh;
}

}  // namespace

MeshData box_top_mesh() {
  MeshData mesh;
  add_quad(mesh, {0, 0.5f, 0}, {0.5f, 0, 0}, {0, 0, 0.5f});
  return mesh;
}

MeshData primitive_mesh(MeshKind kind) {
  switch (kind) {
    case MeshKind::box:
      return box();
    case MeshKind::cylinder:
      return cylinder();
    case MeshKind::sphere:
      return rounded(0);
    case MeshKind::plane:
      return plane();
    case MeshKind::capsule:
      return rounded(0.5f);
    case MeshKind::terrain:
    case MeshKind::model:
      break;
  }
  throw std::invalid_argument("the terrain's and models' meshes are made from their data");
}

// Needs a resolution of at least 2, since the steps and the uv divide by n - 1.
MeshData terrain_mesh(const Terrain& terrain) {
  MeshData mesh;
  const int n = terrain.heightmap_resolution();
  const glm::vec3 size = terrain.size();
  const float step_x = size.x / static_cast<float>(n - 1);
  const float step_z = size.z / static_cast<float>(n - 1);
  // The clamp lets the normals ask for neighbours beyond the border, where the border's own height
  // is used.
  auto height = [&](int x, int z) {
    return terrain.height(std::clamp(x, 0, n - 1), std::clamp(z, 0, n - 1)) * size.y;
  };
  mesh.vertices.reserve(static_cast<std::size_t>(n) * n);
  for (int z = 0; z < n; ++z) {
    for (int x = 0; x < n; ++x) {
      // The slope is the height difference over two steps; scaling the whole vector by 2 leaves
      // one step in the division and 2 as the Y part.
      glm::vec3 normal = glm::normalize(glm::vec3((height(x - 1, z) - height(x + 1, z)) / step_x, 2,
                                                  (height(x, z - 1) - height(x, z + 1)) / step_z));
      glm::vec2 uv{static_cast<float>(x) / (n - 1), static_cast<float>(z) / (n - 1)};
      mesh.vertices.push_back({{x * step_x, height(x, z), z * step_z}, normal, uv});
    }
  }
  // Cells must be written chunk by chunk, six indices each, as terrain_chunks counts them; another
  // order would make first_index point at the wrong triangles.
  for (const TerrainChunk& chunk : terrain_chunks(n)) {
    for (int z = chunk.first.y; z < chunk.end.y; ++z) {
      for (int x = chunk.first.x; x < chunk.end.x; ++x) {
        auto a = static_cast<std::uint32_t>(z * n + x);
        auto b = a + static_cast<std::uint32_t>(n);
        mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
      }
    }
  }
  return mesh;
}

std::vector<TerrainChunk> terrain_chunks(int resolution) {
  // A resolution of 0 or 1 has no cells and gives no chunks.
  const int cells = std::max(resolution - 1, 0);
  std::vector<TerrainChunk> chunks;
  std::uint32_t index = 0;
  for (int z = 0; z < cells; z += terrain_chunk_cells) {
    for (int x = 0; x < cells; x += terrain_chunk_cells) {
      TerrainChunk chunk;
      chunk.first = {x, z};
      // The last chunk of a row or column may be smaller. A resolution of 20 has 19 cells, so
      // chunks start at 0, 8 and 16, and the corner one has 3 × 3 cells and 54 indices.
      chunk.end = glm::min(chunk.first + terrain_chunk_cells, glm::ivec2(cells));
      glm::ivec2 size = chunk.end - chunk.first;
      chunk.first_index = index;
      chunk.index_count = static_cast<std::uint32_t>(size.x * size.y * 6);
      index += chunk.index_count;
      chunks.push_back(chunk);
    }
  }
  return chunks;
}

// A chunk reads the alpha texels about its cells, the filter's neighbours and a margin.
std::vector<ChunkLayers> chunk_layers(const std::vector<std::uint8_t>& rgba, glm::ivec2 size,
                                      int resolution) {
  std::vector<ChunkLayers> chunks;
  const auto cells = static_cast<float>(resolution - 1);
  auto texel = [&](glm::ivec2 cell, int margin) {
    // Texel centres lie at half coordinates, hence the 0.5. With 16 cells over 16 texels, the
    // chunk of cells 8 to 16 reads texels 6 to 15: 7.5 floors to 7, less 1, and 17 is clamped to
    // 15.
    glm::vec2 at = glm::floor(glm::vec2(cell) / cells * glm::vec2(size) - 0.5f);
    return glm::clamp(glm::ivec2(at) + margin, glm::ivec2(0), size - 1);
  };
  const bool empty = size.x <= 0 || size.y <= 0;
  for (const TerrainChunk& chunk : terrain_chunks(resolution)) {
    unsigned used = 0;
    bool covered = !empty;
    const glm::ivec2 low = texel(chunk.first, -1);
    // Without an alpha map the range is made empty, so rgba is not read.
    const glm::ivec2 high = empty ? low - 1 : texel(chunk.end, 2);
    for (int y = low.y; y <= high.y; ++y) {
      for (int x = low.x; x <= high.x; ++x) {
        const std::uint8_t* weights = &rgba[(static_cast<std::size_t>(y) * size.x + x) * 4];
        // One bit per layer: weights 0, 200, 0, 5 set bits 1 and 3, which lists layers 1 and 3.
        for (unsigned layer = 0; layer < 4; ++layer) used |= weights[layer] ? 1u << layer : 0u;
        covered = covered && (weights[0] | weights[1] | weights[2] | weights[3]);
      }
    }
    ChunkLayers shown{chunk};
    for (int layer = 0; layer < 4; ++layer) {
      if (used >> layer & 1u) shown.layers[static_cast<std::size_t>(shown.count++)] = layer;
    }
    // A chunk with no weight keeps the zeroed first entry, layer 0, and as it is not covered it
    // stays weighed.
    shown.count = std::max(shown.count, 1);
    shown.weighed = shown.count > 1 || !covered;
    chunks.push_back(shown);
  }
  return chunks;
}

}  // namespace furrow
