/*
 * Checks the geometry behind random placement: the area of a triangle, the choice of random points
 * in a mesh with each triangle weighted by its area, and the component that turns such points into
 * world space. The first tests build triangles and meshes directly. The later ones load the
 * component from JSON or create it on an entity, to cover its transform and its outline points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/content/content_store.h"
#include "host/core/entity.h"
#include "host/core/errors.h"
#include "host/core/random.h"
#include "support/engine_fixture.h"
#include "tower_defense/mesh_creator/area_mesh_creator.h"
#include "tower_defense/mesh_creator/register_types.h"

using TowerDefense::MeshCreator::AreaMeshCreator;
using TowerDefense::MeshCreator::MeshObject;
using TowerDefense::MeshCreator::Triangle;

namespace {

class AreaMeshTest : public testing_support::EngineTest {
 protected:
  AreaMeshTest() {
    TowerDefense::MeshCreator::RegisterMeshCreatorTypes(host::TypeRegistry::Global());
    // A fixed seed gives the same draws in every run, so the statistical check cannot fail now and
    // then.
    host::Random::InitState(1234);
  }
};

struct AreaCase {
  const char* name;
  glm::vec3 v0, v1, v2;
  float area;
};

class TriangleArea : public AreaMeshTest, public ::testing::WithParamInterface<AreaCase> {};

// Heron's formula takes the root of s(s-a)(s-b)(s-c), with s half the perimeter. For "Large" the
// sides are 3, 4 and 5, so s = 6 and the root of 6*3*2*1 = 36 is 6. For "Collinear" they are 1, 2
// and 3, so s - 3 = 0 and the area is 0.
TEST_P(TriangleArea, FollowsHeronsFormulaAndIsNeverNaN) {
  const AreaCase& c = GetParam();
  const float area = Triangle(c.v0, c.v1, c.v2).area();
  EXPECT_FALSE(std::isnan(area));
  EXPECT_NEAR(area, c.area, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TriangleArea,
    ::testing::Values(AreaCase{"RightTriangle", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0.5f},
                      AreaCase{"Large", {0, 0, 0}, {4, 0, 0}, {0, 0, 3}, 6.0f},
                      AreaCase{"Collinear", {0, 0, 0}, {1, 0, 0}, {3, 0, 0}, 0.0f},
                      // Collinear corners for which rounding drives the product under the root below 0.
                      AreaCase{"Sliver", {0, 0, 0}, {0.0011438108f, 0.000343143241f, 0}, {1.28124452f, 0.384373367f, 0}, 0.0f},
                      AreaCase{"SamePoint", {2, 2, 2}, {2, 2, 2}, {2, 2, 2}, 0.0f}),
    [](const auto& i) { return std::string(i.param.name); });

// For these corners, inside means x >= 0, y >= 0 and x + y <= 1, with a small margin for rounding.
TEST_F(AreaMeshTest, RandomPointsStayInsideTheTriangle) {
  const MeshObject mesh({Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0})});
  for (int i = 0; i < 2000; ++i) {
    const glm::vec3 p = mesh.RandomPointInMesh();
    ASSERT_GE(p.x, -1e-6f);
    ASSERT_GE(p.y, -1e-6f);
    ASSERT_LE(p.x + p.y, 1.0f + 1e-6f);
  }
}

TEST_F(AreaMeshTest, LargerTrianglesGetProportionallyMorePoints) {
  // Area 3 on the left of x = 0, area 1 on the right.
  const MeshObject mesh({Triangle({0, 0, 0}, {-3, 0, 0}, {0, 0, 2}), Triangle({0, 0, 0}, {1, 0, 0}, {0, 0, 2})});
  EXPECT_FLOAT_EQ(mesh.completeArea(), 4.0f);
  int left = 0;
  const int draws = 8000;
  for (int i = 0; i < draws; ++i) left += mesh.RandomPointInMesh().x < 0.0f ? 1 : 0;
  // The left triangle has 3 of the total area 4, so 0.75 of the points. With 8000 draws the
  // standard deviation is about 0.005, well inside the margin of 0.03.
  EXPECT_NEAR(static_cast<double>(left) / draws, 0.75, 0.03);
}

TEST_F(AreaMeshTest, AnAreaWithoutSurfaceCannotPlaceAPoint) {
  const MeshObject flat({Triangle({0, 0, 0}, {1, 0, 0}, {2, 0, 0})});
  try {
    flat.RandomPointInMesh();
    // Reached only if nothing was thrown.
    ADD_FAILURE();
  } catch (const host::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "WeightSum should be a positive value");
  }
}

TEST_F(AreaMeshTest, AnAreaLoadedFromDataComputesItsAreasAndPlacesPointsInWorldSpace) {
  host::StagedEntities staged = host::ContentStore::Current().StageEntities(host::Json::parse(R"([
      {"name": "Area", "transform": {"position": [10, 0, 0], "rotation": [0, 90, 0]},
       "components": [{"type": "TowerDefense.MeshCreator.AreaMeshCreator",
         "meshObject": {"triangles": [{"v0": [0, 0, 0], "v1": [2, 0, 0], "v2": [0, 0, 2]}]}}]}])"),
                                                                            "level.json");
  // Taken before the entities are handed to the engine; the pointer is used again after Adopt.
  host::Entity* root = staged.roots[0];
  engine->Adopt(std::move(staged.entities), staged.roots, engine->activeScene());
  const AreaMeshCreator* area = root->GetComponent<AreaMeshCreator>();
  ASSERT_NE(area, nullptr);
  EXPECT_FLOAT_EQ(area->meshObject.triangles()[0].area(), 2.0f);
  EXPECT_FLOAT_EQ(area->meshObject.completeArea(), 2.0f);
  for (int i = 0; i < 200; ++i) {
    // Turned 90 degrees about y: local +x goes to world -z, local +z to world +x.
    const glm::vec3 p = area->GetRandomPointInside();
    ASSERT_GE(p.x, 10.0f - 1e-4f);
    ASSERT_LE(p.z, 1e-4f);
    // A local point (x, 0, z) lands at (10 + z, 0, -x), so this sum is z + x, which the slanted
    // edge of the triangle limits to 2.
    ASSERT_LE((p.x - 10.0f) + (-p.z), 2.0f + 1e-4f);
  }
}

TEST_F(AreaMeshTest, TheOutlinePointsLiveUnderAFlatPointsChild) {
  AreaMeshCreator& area = engine->CreateEntity("Area").AddComponent<AreaMeshCreator>();
  host::Transform* center = area.pointsCenter();
  ASSERT_NE(center, nullptr);
  EXPECT_EQ(center->entity().name(), "Points");
  EXPECT_EQ(center->parent(), &area.transform());
  EXPECT_EQ(area.pointsCenter(), center);  // made once
  host::Entity& corner = engine->CreateEntity("Corner", center);
  corner.transform().set_localPosition({1, 2, 3});
  // Drops only the local z of each point: (1, 2, 3) becomes (1, 2, 0).
  area.ForcePointsFlat();
  EXPECT_EQ(corner.transform().localPosition(), glm::vec3(1, 2, 0));
  // Only the corner counts as an outline point, not the "Points" child that holds it.
  ASSERT_EQ(area.GetPoints().size(), 1u);
  // The corner's local y is 2, yet the point has no height, so the "Points" child must be turned
  // to lay its local xy plane on the ground.
  EXPECT_NEAR(area.GetPoints()[0].y, 0.0f, 1e-5f);  // the flat outline lies in the ground plane
}

}  // namespace
