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
    EXPECT_GE(glm::dot(v.normal, v.position), -1e-4f) << "a normal points inwards";
  }
  for (std::uint32_t index : mesh.indices) EXPECT_LT(index, mesh.vertices.size());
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

}  // namespace
}  // namespace furrow::testing
