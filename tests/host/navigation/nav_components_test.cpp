// The navigation components in a running engine: a scene's surface builds at load, agents move their
// entities, obstacles carve while enabled.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/content/content_store.h"
#include "host/navigation/nav_mesh.h"
#include "host/navigation/nav_mesh_agent.h"
#include "host/navigation/nav_mesh_obstacle.h"
#include "host/navigation/nav_mesh_surface.h"
#include "host/navigation/navigation_system.h"
#include "host/navigation/register_navigation_types.h"
#include "host/physics/register_physics_types.h"
#include "support/engine_fixture.h"

namespace {

// 40 x 40 units of ground at y = 0, an agent at (-8, 0, 0) and a tower box (not yet carving) at the
// origin.
constexpr const char* k_Level = R"([
  {"name": "Ground", "components": [{"type": "NavMeshSurface", "areas": [{"name": "Mud", "cost": 3}],
     "boxes": [{"center": [0, -0.5, 0], "size": [40, 1, 40]}]}]},
  {"name": "Grunt", "transform": {"position": [-8, 0, 0]},
   "components": [{"type": "NavMeshAgent", "speed": 5, "acceleration": 0, "angularSpeed": 720}]},
  {"name": "Tower", "transform": {"position": [0, 1, 0]},
   "components": [{"type": "NavMeshObstacle", "shape": "Box", "size": [2, 2, 2], "carving": false}]}
])";

// Runs scenes written as JSON in a real engine and asks the static NavMesh interface, or the
// components themselves, what came of them. Component changes are generally followed by a Step
// before the mesh is queried, since that is when obstacles and agents are brought up to date.
class NavComponentsTest : public testing_support::EngineTest {
 protected:
  NavComponentsTest() {
    // The type names in the JSON are looked up while entities are staged, so registration must
    // come before the first Load. The registry is global and the fixture is constructed anew for
    // each test, so these calls repeat within one process.
    host::RegisterPhysicsTypes(host::TypeRegistry::Global());
    host::RegisterNavigationTypes(host::TypeRegistry::Global());
  }

  // Entities are first staged from the parsed JSON, then handed over to the engine, which takes
  // ownership and places them in the active scene. Calling it again adds to that scene rather than
  // replacing it.
  void Load(const std::string& json) {
    host::StagedEntities staged = host::ContentStore::Current().StageEntities(host::Json::parse(json), "level.json");
    engine->Adopt(std::move(staged.entities), staged.roots, engine->activeScene());
  }
  // The entity must exist in the loaded level and hold a T, because both pointers are
  // dereferenced.
  template <typename T>
  T& Get(const char* entity) {
    host::Entity* e = engine->Find(entity);
    EXPECT_NE(e, nullptr) << entity;
    return *e->GetComponent<T>();
  }
  // True when mesh lies within 0.3 units of the point. The reach is kept small so that the centre
  // of a hole counts as blocked: a box 2 units wide leaves at least 1 unit from its centre to the
  // nearest mesh.
  static bool Walkable(glm::vec3 at) {
    host::NavMeshHit hit;
    return host::NavMesh::SamplePosition(at, hit, 0.3f, host::NavMesh::AllAreas);
  }
};

TEST_F(NavComponentsTest, TheSceneBuildsItsMeshAndTheAgentWalksItsEntityThere) {
  Load(k_Level);
  host::NavMeshAgent& agent = Get<host::NavMeshAgent>("Grunt");
  EXPECT_TRUE(agent.isOnNavMesh());  // the first question builds the mesh
  // This 3 is the area's index, while the 3 on the next line is the cost given in the JSON; the
  // two only happen to be equal.
  EXPECT_EQ(host::NavMesh::GetAreaFromName("Mud"), 3);
  EXPECT_EQ(host::NavMesh::GetAreaCost(3), 3.0f);

  ASSERT_TRUE(agent.SetDestination({-8, 0, 8}));
  EXPECT_TRUE(agent.pathPending());
  // One step both answers the request and moves the agent, which is why the position below is
  // already 5/60 of a unit along.
  Step();
  EXPECT_FALSE(agent.pathPending());
  EXPECT_TRUE(agent.hasPath());
  EXPECT_EQ(agent.pathStatus(), host::NavMeshPathStatus::Complete);
  EXPECT_EQ(agent.path().corners.size(), 2u);
  EXPECT_NEAR(agent.velocity().z, 5.0f, 0.01f);
  // The entity moved and turned toward +z.
  const host::Transform& t = agent.transform();
  EXPECT_NEAR(t.position().z, 5.0f / 60.0f, 1e-3f);
  EXPECT_NEAR(t.forward().z, 1.0f, 1e-3f);

  // The walk is 8 units at speed 5, about 1.6 s, so 2 s is enough to arrive.
  StepSeconds(2.0f);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_NEAR(t.position().z, 8.0f, 0.02f);
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
}

TEST_F(NavComponentsTest, TheSurfaceBuildsFromTheStaticCollidersOfItsHierarchy) {
  Load(R"([
    {"name": "Level", "components": [{"type": "NavMeshSurface", "areas": [{"name": "Mud", "cost": 3}]}],
     "children": [
       {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
        "components": [{"type": "BoxCollider", "size": [30, 1, 30]}]},
       {"name": "MudPatch", "transform": {"position": [8, 0, 8]},
        "components": [{"type": "BoxCollider", "size": [6, 0.2, 6]},
                       {"type": "NavMeshModifier", "overrideArea": true, "area": 3}]},
       {"name": "Rock", "transform": {"position": [-8, 1, 0]}, "components": [{"type": "SphereCollider", "radius": 1}]},
       {"name": "Crate", "transform": {"position": [0, 1, -8]},
        "components": [{"type": "BoxCollider", "size": [2, 2, 2]}, {"type": "Rigidbody", "isKinematic": true}]},
       {"name": "Tower", "transform": {"position": [0, 1, 8]},
        "components": [{"type": "BoxCollider", "size": [2, 2, 2]}, {"type": "NavMeshObstacle", "size": [2, 2, 2]}]},
       {"name": "Hidden", "transform": {"position": [8, 1, -8]},
        "components": [{"type": "BoxCollider", "size": [2, 2, 2]}, {"type": "NavMeshModifier", "ignoreFromBuild": true}]},
       {"name": "Trigger", "transform": {"position": [-8, 1, -8]},
        "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}]}]},
    {"name": "Outside", "transform": {"position": [0, 1, 0]}, "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]}
  ])");
  Step();
  struct Case {
    const char* what;
    glm::vec3 at;
    bool walkable;
  };
  // The solids stand on the floor's top at y = 0, so a sample there finds the floor unless the
  // solid went into the build and took away the headroom. Their own tops, at y = 2, are out of
  // Walkable's reach. The rock is the only one expected to block.
  const Case cases[] = {
      {"open floor", {4, 0, 0}, true},
      {"under the rock", {-8, 0, 0}, false},
      {"under a body's crate (it may move)", {0, 0, -8}, true},
      {"under a carving tower's collider (the obstacle carves it)", {0, 0, 8}, true},
      {"under an ignored collider", {8, 0, -8}, true},
      {"under a trigger", {-8, 0, -8}, true},
      {"under a collider outside the surface's hierarchy", {0, 0, 0}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Walkable(c.at), c.walkable) << c.what;
  host::NavMeshHit hit;
  // The patch is 0.2 high and centred on y = 0, so its top is at 0.1. The hit mask holds one bit
  // per area, so area 3 reads as 8.
  ASSERT_TRUE(host::NavMesh::SamplePosition({8, 0.1f, 8}, hit, 0.5f, host::NavMesh::AllAreas));
  EXPECT_EQ(hit.mask, 1 << 3) << "the mud patch's top";
}

TEST_F(NavComponentsTest, AnObstacleCarvesWhileEnabledAndFollowsItsEntity) {
  Load(k_Level);
  host::NavMeshObstacle& tower = Get<host::NavMeshObstacle>("Tower");
  Step();
  // The tower is present from the start but its level sets carving to false, so the ground under
  // it is still whole.
  EXPECT_TRUE(Walkable({0, 0, 0}));

  tower.set_carving(true);
  Step();
  EXPECT_FALSE(Walkable({0, 0, 0}));

  tower.transform().set_position({6, 1, 0});  // moved: the hole moves with it
  Step();
  // The old place must be healed as well as the new one cut, so both are asked.
  EXPECT_TRUE(Walkable({0, 0, 0}));
  EXPECT_FALSE(Walkable({6, 0, 0}));

  tower.set_enabled(false);
  Step();
  EXPECT_TRUE(Walkable({6, 0, 0}));
  tower.set_enabled(true);
  Step();
  EXPECT_FALSE(Walkable({6, 0, 0}));

  host::Destroy(tower.entity());
  // Destruction gets two steps here, where the changes above got one.
  Step(2);
  EXPECT_TRUE(Walkable({6, 0, 0}));
}

TEST_F(NavComponentsTest, AWalkingAgentReplansWhenATowerIsPlacedOnItsWay) {
  Load(k_Level);
  host::NavMeshAgent& agent = Get<host::NavMeshAgent>("Grunt");
  ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
  // Ten frames at speed 5 cover about 0.8 units, so the agent is near x = -7.2, far short of the
  // tower, when the tower starts to carve.
  Step(10);
  EXPECT_EQ(agent.path().corners.size(), 2u);  // straight through the origin

  Get<host::NavMeshObstacle>("Tower").set_carving(true);
  // No new destination is set: the carved mesh alone makes the agent plan again.
  Step(2);
  EXPECT_GT(agent.path().corners.size(), 2u);  // around the tower now
  EXPECT_EQ(agent.pathStatus(), host::NavMeshPathStatus::Complete);
  // About 15 units remain, or 3 s in a straight line; 5 s leaves room for the detour.
  StepSeconds(5.0f);
  EXPECT_NEAR(agent.transform().position().x, 8.0f, 0.05f);
}

TEST_F(NavComponentsTest, AgentsTakePartOnlyWhileEnabledAndFollowEntitiesMovedByOtherCode) {
  Load(k_Level);
  host::NavMeshAgent& agent = Get<host::NavMeshAgent>("Grunt");
  agent.set_enabled(false);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.SetDestination({0, 0, 8}));
  EXPECT_TRUE(log.Contains("NavMeshAgent \"Grunt\": SetDestination needs an enabled agent placed on the navigation mesh"));

  // A pooled agent is moved to its spawn point, then enabled there.
  agent.transform().set_position({5, 0, 5});
  // Set while the agent is disabled, and it must survive the enabling on the next line.
  agent.set_isStopped(true);
  agent.set_enabled(true);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_TRUE(agent.isStopped());
  // A stopped agent still accepts a destination and plans its path; only the movement is held
  // back.
  ASSERT_TRUE(agent.SetDestination({5, 0, -5}));
  Step(5);
  EXPECT_NEAR(agent.transform().position().z, 5.0f, 1e-4f);  // stopped: keeps its path, does not move
  EXPECT_TRUE(agent.hasPath());
  agent.set_isStopped(false);
  Step(5);
  EXPECT_LT(agent.transform().position().z, 5.0f);

  // Other code moves the entity: the agent goes on from there.
  agent.transform().set_position({-5, 0, 0});
  // The destination (5, 0, -5) outlives the move. The expected x is one and a half frames of
  // travel from -5, about -4.9, with a tolerance wide enough for either one or two steps of
  // walking.
  Step(2);
  EXPECT_NEAR(agent.transform().position().x, -5.0f + 5.0f / 60.0f * 1.5f, 0.2f);
  // From (-5, 0, 0) the goal is about 11.2 units away, or 2.24 s at speed 5.
  StepSeconds(3.0f);
  EXPECT_NEAR(agent.transform().position().x, 5.0f, 0.05f);
  EXPECT_NEAR(agent.transform().position().z, -5.0f, 0.05f);

  // A failed warp still moves the entity, just as it moves the agent in the world.
  EXPECT_FALSE(agent.Warp({100, 0, 100}));
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_EQ(agent.transform().position(), glm::vec3(100, 0, 100));
}

TEST_F(NavComponentsTest, ASceneUnloadDropsItsMeshAndTheNextSceneBuildsItsOwn) {
  Load(k_Level);
  Step();
  EXPECT_TRUE(Walkable({10, 0, 10}));
  engine->ReplaceActiveScene("Next");
  // Asked without a Step in between: replacing the scene must drop the mesh by itself.
  EXPECT_FALSE(Walkable({10, 0, 10}));
  Load(R"([{"name": "Island", "components": [{"type": "NavMeshSurface",
             "boxes": [{"center": [100, -0.5, 0], "size": [10, 1, 10]}]}]}])");
  Step();
  // The new ground spans x from 95 to 105, so a hit here would mean that the old scene's mesh had
  // come back.
  EXPECT_FALSE(Walkable({10, 0, 10}));
  EXPECT_TRUE(Walkable({100, 0, 0}));
}

TEST_F(NavComponentsTest, BadSurfaceSettingsAreReportedWithTheSurfaceAndTheField) {
  struct Case {
    const char* fields;
    const char* expected;
  };
  // The numeric cases probe the limits: 0 and 90 are themselves outside their ranges. The last two
  // texts leave out the leading part of the message, which is why the check below searches for a
  // substring.
  const Case cases[] = {
      {R"("cellSize": 0)", "NavMeshSurface on \"Ground\": cellSize must be greater than 0 (it is 0)"},
      {R"("maxSlope": 90)", "NavMeshSurface on \"Ground\": maxSlope must be from 0 to below 90 degrees (it is 90)"},
      {R"("tileSize": 4)", "NavMeshSurface on \"Ground\": tileSize must be from 16 to 255 cells (it is 4)"},
      {R"("areas": [{"name": "Mud", "cost": 0.5}])", "area \"Mud\" has cost 0.5; costs must be at least 1"},
      {R"("boxes": [])", "navigation build: there is no geometry to build from"},
  };
  // Each case in its own engine, so a bad surface never sees a good one.
  for (const Case& c : cases) {
    engine = std::make_unique<host::Engine>();
    // Without this, a message logged by an earlier case could satisfy the log check below.
    log.Clear();
    std::string surface = std::string(R"({"type": "NavMeshSurface", )") + c.fields;
    // A case that brings its own boxes must not get a second "boxes" key. The others get a plain
    // ground that would build, so the field under test is the only reason to fail.
    if (std::string(c.fields).find("boxes") == std::string::npos)
      surface += R"(, "boxes": [{"center": [0, -0.5, 0], "size": [10, 1, 10]}])";
    Load(std::string(R"([{"name": "Ground", "components": [)") + surface + "}]}]");
    host::NavMeshSurface& ground = Get<host::NavMeshSurface>("Ground");
    Step();
    EXPECT_NE(ground.lastBuildError().find(c.expected), std::string::npos) << ground.lastBuildError();
    EXPECT_TRUE(log.Contains(ground.lastBuildError())) << c.expected;
    EXPECT_FALSE(Walkable({0, 0, 0})) << c.expected;
  }
}

}  // namespace
