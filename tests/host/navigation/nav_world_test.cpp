// The navigation world on its own: building, paths, carving and queries.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "nav_test_levels.h"

namespace host::navigation::test {
namespace {

TEST(NavWorldBuild, OpenGroundIsOneWalkableSurfaceAtItsTop) {
  NavWorld world;
  BuildOrFail(world, OpenGround());
  EXPECT_GT(world.polygonCount(), 0);
  NavHit hit;
  ASSERT_TRUE(world.SamplePosition({3, 5, -4}, hit, 6.0f));
  EXPECT_NEAR(hit.position.y, 0.0f, 0.01f);  // the floor at its true height, not a voxel above
  EXPECT_NEAR(hit.position.x, 3.0f, 1e-3f);
  EXPECT_EQ(hit.mask, 1 << k_WalkableArea);
  // The edge keeps the agent radius: nothing within 0.5 of the border.
  EXPECT_TRUE(world.SamplePosition({19.9f, 0, 0}, hit, 1.0f));
  EXPECT_LE(hit.position.x, 19.5f + 0.05f);
}

TEST(NavWorldBuild, ReportsWhatIsWrong) {
  NavWorld world;
  NavBuildResult result = world.Build(NavGeometry{});
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("no geometry"), std::string::npos) << result.error;

  NavGeometry steep;
  steep.AddBox(glm::vec3(0), glm::vec3(0.1f, 5, 0.1f));  // a post too thin to stand on
  result = world.Build(steep);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("no walkable ground"), std::string::npos) << result.error;
  EXPECT_FALSE(world.hasMesh());
}

TEST(NavWorldPaths, GoesAroundABoxObstacle) {
  NavWorld world;
  BuildOrFail(world, OpenGround());
  world.AddObstacle(BoxAt({0, 1, 0}, {2, 1, 4}));
  world.UpdateUntilUpToDate();

  NavPathStatus status;
  const std::vector<glm::vec3> corners = PathCorners(world, {-8, 0, 0}, {8, 0, 0}, status);
  EXPECT_EQ(status, NavPathStatus::Complete);
  ASSERT_GE(corners.size(), 3u);
  EXPECT_NEAR(corners.back().x, 8.0f, 0.05f);
  // Every corner keeps the radius from the box (half depth 4 + radius 0.5).
  bool passedBeside = false;
  for (const glm::vec3& c : corners) {
    if (std::abs(c.x) < 2.5f - 0.05f) {
      EXPECT_GE(std::abs(c.z), 4.5f - 0.05f) << c.x << "," << c.z;
    }
    passedBeside |= std::abs(c.z) >= 4.4f;
  }
  EXPECT_TRUE(passedBeside);
  EXPECT_GT(PolylineLength(corners), 16.0f + 1.0f);
}

TEST(NavWorldPaths, BlockedCorridorGivesAPartialPathEndingBeforeTheObstacleUntilItGoes) {
  NavWorld world;
  BuildOrFail(world, Corridor());
  const NavObstacleId wall = world.AddObstacle(BoxAt({0, 1, 0}, {0.5f, 1, 3}));
  world.UpdateUntilUpToDate();

  NavPathStatus status;
  std::vector<glm::vec3> corners = PathCorners(world, {-10, 0, 0}, {10, 0, 0}, status);
  EXPECT_EQ(status, NavPathStatus::Partial);
  ASSERT_FALSE(corners.empty());
  // The path's end is its last corner: the reachable point nearest the goal, short of the wall
  // (wall face at -0.5, grown by the radius).
  EXPECT_LE(corners.back().x, -1.0f + 0.1f);
  EXPECT_GE(corners.back().x, -1.5f);

  world.RemoveObstacle(wall);
  world.UpdateUntilUpToDate();
  corners = PathCorners(world, {-10, 0, 0}, {10, 0, 0}, status);
  EXPECT_EQ(status, NavPathStatus::Complete);
  EXPECT_NEAR(corners.back().x, 10.0f, 0.05f);
}

TEST(NavWorldPaths, ADestinationBuriedDeepInCarvedObstaclesGivesAPartialPathToTheirEdge) {
  NavWorld world;
  BuildOrFail(world, Corridor());
  // A block of towers 24 long across the corridor: its middle lies 12.5 from any walkable ground,
  // far beyond the first search box around a destination.
  world.AddObstacle(BoxAt({0, 1, 0}, {12, 1, 3}));
  world.UpdateUntilUpToDate();

  NavPathStatus status;
  const std::vector<glm::vec3> corners = PathCorners(world, {-14, 0, 0}, {0, 0, 0}, status);
  EXPECT_EQ(status, NavPathStatus::Partial);
  ASSERT_FALSE(corners.empty());
  EXPECT_LE(corners.back().x, -12.5f + 0.1f);  // at the block's grown face, on the near side
  EXPECT_GE(corners.back().x, -13.0f);
}

TEST(NavWorldPaths, AnAreaMaskKeepsPathsOutOfExcludedAreas) {
  NavGeometry level = Corridor();
  // A band of "Jump" across the corridor.
  level.AddAreaVolume(glm::vec3(0, 0, 0), glm::vec3(1, 1, 3), glm::quat(1, 0, 0, 0), k_JumpArea);
  NavWorld world;
  BuildOrFail(world, level);

  NavHit hit;
  ASSERT_TRUE(world.SamplePosition({0, 0, 0}, hit, 1.0f));
  EXPECT_EQ(hit.mask, 1 << k_JumpArea);

  NavPathStatus status;
  PathCorners(world, {-10, 0, 0}, {10, 0, 0}, status, k_AllAreas);
  EXPECT_EQ(status, NavPathStatus::Complete);
  const std::vector<glm::vec3> corners = PathCorners(world, {-10, 0, 0}, {10, 0, 0}, status, 1 << k_WalkableArea);
  EXPECT_EQ(status, NavPathStatus::Partial);
  EXPECT_LT(corners.back().x, -0.9f);
  // Nothing of the mesh lies in the excluded area for such a mask.
  EXPECT_FALSE(world.SamplePosition({0, 0, 0}, hit, 0.5f, 1 << k_WalkableArea));
}

TEST(NavWorldQueries, RaycastStopsAtAnObstaclesGrownEdge) {
  NavWorld world;
  BuildOrFail(world, OpenGround());
  world.AddObstacle(BoxAt({5, 1, 0}, {1, 1, 1}));
  world.AddObstacle(CylinderAt({-5, 1, 0}, 1.0f, 2.0f));
  world.UpdateUntilUpToDate();

  struct Case {
    const char* name;
    glm::vec3 from, to;
    bool blocked;
    float stopX;  // where the walk stops, when blocked
  };
  const Case cases[] = {
      {"toward the box", {0, 0, 0}, {10, 0, 0}, true, 5.0f - 1.0f - 0.5f},
      {"toward the cylinder", {0, 0, 0}, {-10, 0, 0}, true, -5.0f + 1.0f + 0.5f},
      {"past both", {0, 0, 5}, {10, 0, 5}, false, 0.0f},
      // The edge keeps the radius, rounded up to whole cells.
      {"out over the edge", {15, 0, 10}, {25, 0, 10}, true, 19.3f},
  };
  for (const Case& c : cases) {
    NavHit hit;
    EXPECT_EQ(world.Raycast(c.from, c.to, hit), c.blocked) << c.name;
    EXPECT_EQ(hit.hit, c.blocked) << c.name;
    if (!c.blocked) continue;
    EXPECT_NEAR(hit.position.x, c.stopX, 0.25f) << c.name;
    EXPECT_NEAR(hit.distance, std::abs(hit.position.x - c.from.x), 1e-3f) << c.name;
    EXPECT_GT(glm::length(hit.normal), 0.5f) << c.name;
  }
  // A source off the mesh stops at once.
  NavHit hit;
  EXPECT_TRUE(world.Raycast({0, 30, 0}, {5, 30, 0}, hit));
  EXPECT_EQ(hit.distance, 0.0f);
  EXPECT_EQ(hit.mask, 0);
}

TEST(NavWorldQueries, ATurnedBoxCarvesItsTurnedShape) {
  NavWorld world;
  BuildOrFail(world, OpenGround());
  // A long thin wall turned 45 degrees about the vertical; its long axis is its turned +z.
  NavObstacleShape wall = BoxAt({0, 1, 0}, {0.25f, 1, 6});
  wall.rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
  world.AddObstacle(wall);
  world.UpdateUntilUpToDate();
  const glm::vec3 along = wall.rotation * glm::vec3(0, 0, 1);  // the wall's long axis
  NavHit hit;
  for (float t : {-4.0f, -2.0f, 2.0f, 4.0f}) {
    EXPECT_FALSE(world.SamplePosition(along * t, hit, 0.3f)) << "on the wall at " << t;
  }
  const glm::vec3 across = glm::vec3(along.z, 0, -along.x);
  for (float t : {-4.0f, 4.0f}) EXPECT_TRUE(world.SamplePosition(across * t, hit, 0.3f)) << "off the wall at " << t;
}

TEST(NavWorldTools, DumpObjWritesTheMeshPolygons) {
  NavWorld world;
  std::string error;
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "drakeward_nav_dump_test.obj";
  EXPECT_FALSE(world.DumpObj(file, &error));
  EXPECT_NE(error.find("no navigation mesh"), std::string::npos);

  BuildOrFail(world, Corridor());
  ASSERT_TRUE(world.DumpObj(file, &error)) << error;
  std::ifstream in(file);
  int vertices = 0, faces = 0;
  bool walkableGroup = false;
  for (std::string line; std::getline(in, line);) {
    vertices += line.rfind("v ", 0) == 0;
    faces += line.rfind("f ", 0) == 0;
    walkableGroup |= line == "g Walkable";
  }
  EXPECT_GE(vertices, 4);
  EXPECT_EQ(faces, world.polygonCount());
  EXPECT_TRUE(walkableGroup);
  std::filesystem::remove(file);

  EXPECT_FALSE(world.DumpObj("/nonexistent-dir/mesh.obj", &error));
  EXPECT_NE(error.find("/nonexistent-dir/mesh.obj"), std::string::npos) << error;
}

}  // namespace
}  // namespace host::navigation::test
