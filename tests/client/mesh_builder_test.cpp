/*
 * Checks the built-in primitive meshes as plain data, with no window or GL context. A table pairs
 * each mesh kind with its expected corners, and one parameterised test builds that kind at three
 * detail levels. At each level it compares the bounds and then walks the index list triangle by
 * triangle to check which way the faces point.
 */
#include <gtest/gtest.h>

#include "client/render/mesh_builder.h"

namespace {

using client::MeshKind;

struct MeshCase {
  const char* name;
  MeshKind kind;
  glm::vec3 min, max;
};

class BuiltInMesh : public ::testing::TestWithParam<MeshCase> {};

// Scene data scales the primitives assuming these sizes; a wrong size shows as misplaced objects.
TEST_P(BuiltInMesh, HasTheDocumentedBoundsAndOutwardNormals) {
  const MeshCase& c = GetParam();
  // Detail may change the number of triangles but not the size, so one pair of corners serves all
  // three levels.
  for (const auto detail : {client::MeshDetail::High, client::MeshDetail::Low, client::MeshDetail::Tiny}) {
    SCOPED_TRACE("detail " + std::to_string(static_cast<int>(detail)));
    const client::MeshData mesh = client::BuildMesh(c.kind, detail);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(mesh.boundsMin[axis], c.min[axis], 1e-4f) << "axis " << axis;
      EXPECT_NEAR(mesh.boundsMax[axis], c.max[axis], 1e-4f) << "axis " << axis;
    }
    // Every triangle's winding agrees with its vertices' normals (so back-face culling keeps it).
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      const auto& a = mesh.vertices[mesh.indices[i]];
      const auto& b = mesh.vertices[mesh.indices[i + 1]];
      const auto& d = mesh.vertices[mesh.indices[i + 2]];
      // The cross product points to the side from which a, b, d run counter-clockwise; the summed
      // vertex normals must lie on that same side.
      const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
      if (glm::length(face) < 1e-7f) continue;  // degenerate at poles and apexes
      EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f) << "triangle " << i / 3;
    }
  }
}

// Capsule and cylinder are 2 tall, the plane is 10 by 10. Plane and quad have no thickness, so
// their minimum and maximum agree on one axis.
INSTANTIATE_TEST_SUITE_P(
    Table, BuiltInMesh,
    ::testing::Values(MeshCase{"Box", MeshKind::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      MeshCase{"Sphere", MeshKind::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      MeshCase{"Capsule", MeshKind::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                      MeshCase{"Cylinder", MeshKind::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                      MeshCase{"Cone", MeshKind::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      MeshCase{"Plane", MeshKind::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
                      MeshCase{"Quad", MeshKind::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
