/*
 * Checks the vertex and index lists made for the primitive shapes and for terrain, and how a
 * terrain is divided into chunks. Shapes are measured by their bounds and normals, the terrain
 * mesh by its counts, corners and flatness. The chunk tests follow the runs that chunks take in
 * the index list, then find which alpha map layers a chunk's pixels read. Chunks are numbered row
 * by row, and the layer tests pick theirs by that index.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/meshes.hpp"
#include "engine/render/terrain.hpp"
#include "support/runtime_fixture.hpp"

namespace furrow::testing {
namespace {

struct PrimitiveCase {
  MeshKind kind;
  glm::vec3 extent;  // full size along each axis
};

class PrimitiveMesh : public ::testing::TestWithParam<PrimitiveCase> {};

// Each primitive spans its unit size about the origin, indexes only its own vertices, and has
// unit normals that point away from its centre, so light falls on its outside.
TEST_P(PrimitiveMesh, IsAUnitShapeAboutTheOriginWithOutwardNormals) {
  MeshData mesh = primitive_mesh(GetParam().kind);
  ASSERT_FALSE(mesh.indices.empty());
  EXPECT_EQ(mesh.indices.size() % 3, 0u);
  glm::vec3 lo{1e9f};
  glm::vec3 hi{-1e9f};
  for (const Vertex& v : mesh.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    // A plane through the origin has normals at right angles to its positions, so 0 has to pass;
    // the slack below it is for rounding.
    EXPECT_GE(glm::dot(v.normal, v.position), -1e-4f) << "a normal points inwards";
  }
  for (std::uint32_t index : mesh.indices) EXPECT_LT(index, mesh.vertices.size());
  // The difference of the bounds is the size and their sum is twice the centre: the capsule's -1
  // and 1 in height give 2 and 0.
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(hi[axis] - lo[axis], GetParam().extent[axis], 1e-3f) << "axis " << axis;
    EXPECT_NEAR(hi[axis] + lo[axis], 0.0f, 1e-3f) << "centred on axis " << axis;
  }
}

INSTANTIATE_TEST_SUITE_P(Unit, PrimitiveMesh,
                         ::testing::Values(PrimitiveCase{MeshKind::box, {1, 1, 1}},
                                           PrimitiveCase{MeshKind::cylinder, {1, 1, 1}},
                                           PrimitiveCase{MeshKind::sphere, {1, 1, 1}},
                                           PrimitiveCase{MeshKind::plane, {1, 0, 1}},
                                           PrimitiveCase{MeshKind::capsule, {1, 2, 1}}));

TEST(PrimitiveMeshTest, TheTerrainIsMadeFromItsTerrainNotAsAPrimitive) {
  EXPECT_THROW(primitive_mesh(MeshKind::terrain), std::invalid_argument);
}

using TerrainMeshFixture = RuntimeFixture;

TEST_F(TerrainMeshFixture, TheHeightfieldCoversTheTerrainGridWithItsHeights) {
  ObjectRef ground = rt->create_object("Ground");
  auto& terrain = rt->add_component<Terrain>(*ground);
  terrain.set_size({40, 5, 30});
  terrain.rebuild();
  MeshData mesh = terrain_mesh(terrain);
  const int n = terrain.heightmap_resolution();
  // A side of n points has n - 1 cells, and a cell is two triangles or six indices: 33 points a
  // side would give 1089 vertices and 32 * 32 * 6 = 6144 indices.
  ASSERT_EQ(mesh.vertices.size(), static_cast<std::size_t>(n * n));
  EXPECT_EQ(mesh.indices.size(), static_cast<std::size_t>((n - 1) * (n - 1) * 6));
  EXPECT_EQ(mesh.vertices.front().position, glm::vec3(0, 0, 0));
  EXPECT_NEAR(mesh.vertices.back().position.x, 40, 1e-4f);
  EXPECT_NEAR(mesh.vertices.back().position.z, 30, 1e-4f);
  EXPECT_EQ(mesh.vertices.back().uv, glm::vec2(1, 1));
  for (const Vertex& v : mesh.vertices) {
    EXPECT_FLOAT_EQ(v.position.y, 0) << "a flat terrain";
    EXPECT_NEAR(v.normal.y, 1, 1e-5f);
  }
}

// A 33 × 33 grid is 4 × 4 chunks of 8 × 8 cells; over a 64 × 48 alpha map, the pixels of the
// chunks in the second column read texels 15 to 32 across.
TEST(TerrainChunks, CoverEveryCellOnceInTheMeshOrder) {
  std::uint32_t next = 0;
  int cells = 0;
  for (const TerrainChunk& chunk : terrain_chunks(33)) {
    // The runs must join without a gap or overlap: a chunk of 8 × 8 cells takes 384 indices, so
    // the second one starts at 384.
    EXPECT_EQ(chunk.first_index, next);
    glm::ivec2 size = chunk.end - chunk.first;
    EXPECT_EQ(chunk.index_count, static_cast<std::uint32_t>(size.x * size.y * 6));
    next += chunk.index_count;
    cells += size.x * size.y;
  }
  EXPECT_EQ(cells, 32 * 32);
  EXPECT_EQ(terrain_chunks(33).size(), 16u);
  EXPECT_EQ(terrain_chunks(30).back().end, glm::ivec2(29, 29)) << "a last, narrower chunk";
}

TEST(TerrainChunks, ListTheLayersOfEveryTexelTheirPixelsRead) {
  const glm::ivec2 size{64, 48};
  struct Case {
    const char* what;
    int x;                    // a texel of layer 2 in row 20, the rest layer 0
    std::vector<int> layers;  // of the chunk in the second column, second row
    bool weighed;
  };
  const Case cases[] = {
      {"all layer 0", -1, {0}, false},
      {"inside", 20, {0, 2}, true},
      {"the first texel its pixels read", 15, {0, 2}, true},
      {"the last texel its pixels read", 32, {0, 2}, true},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size.x * size.y) * 4, 0);
    for (int texel = 0; texel < size.x * size.y; ++texel) {
      // One texel has its weight in the third byte, layer 2, instead of the first. For x = -1 that
      // is texel 20 * 64 - 1 = 1279, the end of row 19, which is outside the columns this chunk
      // reads.
      const bool marked = texel == 20 * size.x + c.x;
      rgba[static_cast<std::size_t>(texel) * 4 + (marked ? 2 : 0)] = 255;
    }
    // With four chunks to a row, index 5 is 1 * 4 + 1: second row, second column.
    const ChunkLayers chunk = chunk_layers(rgba, size, 33)[5];
    EXPECT_EQ(std::vector<int>(chunk.layers.begin(), chunk.layers.begin() + chunk.count), c.layers)
        << c.what;
    EXPECT_EQ(chunk.weighed, c.weighed) << c.what;
  }
}

TEST(TerrainChunks, AChunkReadingATexelWithoutWeightIsWeighed) {
  const glm::ivec2 size{64, 48};
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size.x * size.y) * 4, 0);
  // Starting at 1 leaves texel 0 with four zero weights. Chunk 0 reads it and so counts as
  // weighed, though no layer but 1 has weight in the map; chunk 15, at the far corner, reads full
  // weights of that one layer and does not.
  for (std::size_t texel = 1; texel < rgba.size() / 4; ++texel) rgba[texel * 4 + 1] = 255;
  const std::vector<ChunkLayers> chunks = chunk_layers(rgba, size, 33);
  EXPECT_TRUE(chunks[0].weighed) << "texel 0 has no weight: black, as before";
  EXPECT_EQ(chunks[0].layers[0], 1);
  EXPECT_FALSE(chunks[15].weighed);
}

}  // namespace
}  // namespace furrow::testing
