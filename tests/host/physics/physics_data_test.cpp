// Physics components from scene data, layer masks and names, and collider geometry.
#include <gmock/gmock.h>

#include <glm/gtc/quaternion.hpp>

#include "host/content/content_store.h"
#include "host/content/field_codec.h"
#include "host/core/errors.h"
#include "host/physics/layer_mask.h"
#include "host/physics/physics_settings.h"
#include "physics_test_support.h"

namespace {

using physics_testing::Body;

// Checks the path from JSON text to live physics state, and the geometry that colliders then
// report. The loading tests parse a scene, hand it to StageEntities, and either inspect the
// resulting components or catch the ContentError and search its text. Layer masks are also read
// straight through their field codec, with no scene around them. Several tests rely on the shipped
// layer names, indexes and collision pairs, so a change to that data changes the numbers expected
// here. The last two tests use no JSON and drive colliders and the physics world directly.
class PhysicsDataTest : public physics_testing::PhysicsTest {};

TEST_F(PhysicsDataTest, SceneDataConfiguresCollidersAndBodiesByFieldName) {
  host::StagedEntities staged = host::ContentStore::Current().StageEntities(host::Json::parse(R"([
      {"name": "Grunt", "layer": "Enemies", "transform": {"position": [1, 0, 2]},
       "components": [
         {"type": "Rigidbody", "isKinematic": true, "useGravity": false, "mass": 3, "velocity": [0, 0, 2],
          "freezeRotation": false},
         {"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4, "height": 2, "direction": "Y"},
         {"type": "SphereCollider", "center": [0, 2, 0], "radius": 0.25, "isTrigger": true},
         {"type": "BoxCollider", "size": [1, 2, 3], "enabled": false}]}])"),
                                                                            "level.json");
  host::Entity* grunt = staged.roots[0];
  // The entities are moved out of the staging result here, so grunt is fetched from the roots
  // beforehand and used as a plain pointer afterwards.
  engine->Adopt(std::move(staged.entities), staged.roots, engine->activeScene());

  EXPECT_EQ(grunt->layer(), 8);
  const auto* body = grunt->GetComponent<host::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(body->useGravity());
  EXPECT_FLOAT_EQ(body->mass(), 3.0f);
  EXPECT_EQ(body->velocity(), glm::vec3(0, 0, 2));
  EXPECT_FALSE(body->freezeRotation());
  const auto* capsule = grunt->GetComponent<host::CapsuleCollider>();
  EXPECT_FLOAT_EQ(capsule->radius(), 0.4f);
  // The axis letter becomes an index: X is 0, Y is 1, Z is 2.
  EXPECT_EQ(capsule->direction(), 1);
  EXPECT_EQ(capsule->attachedRigidbody(), body);
  const auto* sphere = grunt->GetComponent<host::SphereCollider>();
  EXPECT_TRUE(sphere->isTrigger());
  EXPECT_EQ(sphere->center(), glm::vec3(0, 2, 0));
  EXPECT_FALSE(grunt->GetComponent<host::BoxCollider>()->enabled());
  EXPECT_EQ(host::PhysicsSystem::Current().colliderCount(), 2);  // the disabled box is not in the world
  EXPECT_EQ(host::PhysicsSystem::Current().bodyCount(), 1);

  // Found by an enemy query at the capsule's height.
  std::array<host::Collider*, 4> found{};
  // The capsule's centre is the entity position plus its own offset, (1, 0, 2) + (0, 1, 0) = (1,
  // 1, 2). The sphere collider sits one unit higher with radius 0.25, so a query of radius 0.1
  // cannot reach it and the count stays 1.
  EXPECT_EQ(host::Physics::OverlapSphereNonAlloc({1, 1, 2}, 0.1f, found, host::LayerMask::GetMask("Enemies")), 1);
  EXPECT_EQ(found[0], capsule);
}

// The cases cover an axis letter that does not exist, text where a number belongs, and two numbers
// for a three-part vector. Both the file name and the field must appear in the message, or an
// author could not find the faulty entry.
TEST_F(PhysicsDataTest, BadPhysicsFieldsAreErrorsThatNameTheField) {
  const struct {
    const char* component;
    const char* message;
  } cases[] = {
      {R"({"type": "CapsuleCollider", "direction": "W"})", "direction"},
      {R"({"type": "SphereCollider", "radius": "big"})", "radius"},
      {R"({"type": "Rigidbody", "velocity": [1, 2]})", "velocity"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.component);
    const std::string scene = std::string(R"([{"name": "Thing", "components": [)") + c.component + "]}]";
    try {
      host::ContentStore::Current().StageEntities(host::Json::parse(scene), "level.json");
      // Reached only if nothing was thrown. It records a failure without leaving the test, so the
      // remaining cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const host::ContentError& error) {
      EXPECT_THAT(error.what(), ::testing::HasSubstr("level.json"));
      EXPECT_THAT(error.what(), ::testing::HasSubstr(c.message));
    }
  }
}

// The codec's Read demands a load context, but the masks read here hold no object or scene
// references, so empty answers are enough.
class NoReferences : public host::LoadContext {
 public:
  host::Object* ResolveReference(const host::Json&) override { return nullptr; }
  std::string ResolveSceneName(const host::Json&) override { return {}; }
};

TEST_F(PhysicsDataTest, LayerMasksReadFromNumbersNamesAndLists) {
  // Names come from data/assets/physics/layers.json.
  EXPECT_EQ(host::LayerMask::NameToLayer("Enemies"), 8);
  EXPECT_EQ(host::LayerMask::LayerToName(9), "Towers");
  EXPECT_EQ(host::LayerMask::NameToLayer("Nowhere"), -1);
  // Layer 8 gives 0x100 and layer 9 gives 0x200, together 0x300. An unknown name adds no bit here,
  // whereas the same name in JSON is an error, as the bad cases below show.
  EXPECT_EQ(host::LayerMask::GetMask("Enemies", "Towers", "Nowhere").value(), 0x300u);

  // A bare number is taken as the mask's bits, so 5 sets layers 0 and 2, and -1 sets all 32.
  // Inside a list a number is a layer index instead: 0 adds bit 0, giving 0x100 + 0x200 + 0x001 =
  // 0x301.
  const struct {
    const char* json;
    std::uint32_t bits;
  } good[] = {{"5", 5u}, {"-1", 0xFFFFFFFFu}, {R"("Enemies")", 0x100u}, {R"(["Enemies", "Towers", 0])", 0x301u}};
  NoReferences context;
  for (const auto& c : good) {
    SCOPED_TRACE(c.json);
    host::LayerMask mask;
    host::FieldCodec<host::LayerMask>::Read(host::Json::parse(c.json), mask, context);
    EXPECT_EQ(mask.value(), c.bits);
  }
  // Layer 40 lies beyond the last index, 31, and 4294967296 is 2 to the 32nd, one more than 32
  // bits can hold. The message must state which rule was broken.
  const struct {
    const char* json;
    const char* message;
  } bad[] = {{R"("Nowhere")", "no layer is named \"Nowhere\""}, {R"(["Enemies", 40])", "no layer 40"},
             {"true", "a layer mask"}, {"4294967296", "32 bits"}};
  for (const auto& c : bad) {
    SCOPED_TRACE(c.json);
    host::LayerMask mask;
    try {
      host::FieldCodec<host::LayerMask>::Read(host::Json::parse(c.json), mask, context);
      ADD_FAILURE() << "read";
    } catch (const host::FieldError& error) {
      EXPECT_THAT(error.message(), ::testing::HasSubstr(c.message));
    }
  }
}

// A game behaviour with a configured layer mask, as towers and affectors have.
class MaskHolder : public host::Behaviour {
 public:
  // The default has every bit set, so a loader that skipped the field would leave a value that
  // differs from the two-layer mask the test expects.
  host::LayerMask enemyLayerMask = host::LayerMask::all();
};

TEST_F(PhysicsDataTest, ALayerMaskFieldOfAGameTypeLoadsFromSceneData) {
  // Registration has to come before staging, because the scene refers to the type by the string
  // given here.
  host::TypeRegistry::Global().EnsureRegistered(&typeid(MaskHolder), [](host::TypeRegistry& r) {
    r.Type<MaskHolder>("PhysicsTest.MaskHolder").Base<host::Behaviour>().Field("enemyLayerMask", &MaskHolder::enemyLayerMask);
  });
  host::StagedEntities staged = host::ContentStore::Current().StageEntities(host::Json::parse(R"([
      {"name": "Tower", "components": [{"type": "PhysicsTest.MaskHolder", "enemyLayerMask": ["Enemies", "Player"]}]}])"),
                                                                            "level.json");
  EXPECT_EQ(staged.roots[0]->GetComponent<MaskHolder>()->enemyLayerMask, host::LayerMask::GetMask("Enemies", "Player"));
  // The same field with one unknown name must fail the whole load. The message has to carry both
  // the field's name and the codec's own reason.
  try {
    host::ContentStore::Current().StageEntities(host::Json::parse(R"([
        {"name": "Tower", "components": [{"type": "PhysicsTest.MaskHolder", "enemyLayerMask": ["Enemies", "Ghosts"]}]}])"),
                                                "level.json");
    ADD_FAILURE() << "loaded";
  } catch (const host::ContentError& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr("enemyLayerMask"));
    EXPECT_THAT(error.what(), ::testing::HasSubstr("no layer is named \"Ghosts\""));
  }
}

TEST_F(PhysicsDataTest, FaultyLayerSettingsAreRejectedWithoutApplyingAnything) {
  host::PhysicsSettings duplicate;
  duplicate.layers = {"Default", "Enemies", "Enemies"};
  EXPECT_THROW(duplicate.OnLoaded(), host::ContentError);
  host::PhysicsSettings unknownPair;
  unknownPair.layers = {"Default", "Enemies"};
  unknownPair.ignoredLayerPairs = {{"Enemies", "Ghosts"}};
  try {
    unknownPair.OnLoaded();
    ADD_FAILURE() << "accepted";
  } catch (const host::ContentError& error) {
    // The path in the message counts from zero: entry 0 of the list, and layerB for the second
    // name of the pair.
    EXPECT_THAT(error.what(), ::testing::HasSubstr("ignoredLayerPairs\": [0].layerB: no layer is named \"Ghosts\""));
  }
  host::PhysicsSettings unknownPartner;
  unknownPartner.layers = {"Default", "Enemies"};
  unknownPartner.exclusiveLayers = {{"Enemies", {"Default", "Ghosts"}}};
  try {
    unknownPartner.OnLoaded();
    ADD_FAILURE() << "accepted";
  } catch (const host::ContentError& error) {
    // "Default" at index 0 is a known layer, so the message must point at index 1, where the
    // unknown partner stands.
    EXPECT_THAT(error.what(),
                ::testing::HasSubstr("exclusiveLayers\": [0].collidesOnlyWith[1]: no layer is named \"Ghosts\""));
  }
  // In the three faulty lists "Enemies" first stands at index 1, so had one of them been applied,
  // this lookup would give 1 instead of 8.
  EXPECT_EQ(host::LayerMask::NameToLayer("Enemies"), 8);  // the shipped names stay
}

// An exclusive layer meets only the layers it lists: the shipped enemy sensors see towers and nothing
// else, not even each other. Enemies meet neither each other nor the ground and build areas they walk
// over.
TEST_F(PhysicsDataTest, AnExclusiveLayerCollidesOnlyWithTheLayersItLists) {
  host::physics::PhysicsWorld& world = host::PhysicsSystem::Of(*engine).world();
  const int sensors = host::LayerMask::NameToLayer("EnemySensors");
  const int towers = host::LayerMask::NameToLayer("Towers");
  // A missing name yields -1, which must not go on to be used as a layer number below.
  ASSERT_GE(sensors, 0);
  // The loop includes the sensors' own layer, so it also proves that sensors do not meet each
  // other.
  for (int layer = 0; layer < 32; ++layer)
    EXPECT_EQ(world.GetLayerCollision(sensors, layer), layer == towers) << "layer " << layer;
  const int enemies = host::LayerMask::NameToLayer("Enemies");
  EXPECT_FALSE(world.GetLayerCollision(enemies, enemies));
  EXPECT_FALSE(world.GetLayerCollision(enemies, host::LayerMask::NameToLayer("Ground")));  // agents walk the mesh
  EXPECT_FALSE(world.GetLayerCollision(enemies, host::LayerMask::NameToLayer("PlacementArea")));
  EXPECT_TRUE(world.GetLayerCollision(enemies, towers));
}

TEST_F(PhysicsDataTest, BoundsAndClosestPointFollowTheTransform) {
  host::Entity& entity = Place("Block", {1, 0, 0});
  entity.transform().set_rotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  entity.transform().set_localScale({2, 2, 2});
  auto& box = entity.AddComponent<host::BoxCollider>();
  // Scaling gives (2, 2, 4), and the quarter turn about y swaps x and z.
  box.set_size({1, 1, 2});  // world size (4, 2, 2) after turning and scaling

  const host::Bounds bounds = box.bounds();
  EXPECT_NEAR(glm::distance(bounds.center, glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(bounds.extents, glm::vec3(2, 1, 1)), 0.0f, 1e-5f);
  // The box is centred at x = 1 and reaches 2 units along x, so its near face lies at x = 3.
  EXPECT_NEAR(glm::distance(box.ClosestPoint({10, 0, 0}), glm::vec3(3, 0, 0)), 0.0f, 1e-5f);
  EXPECT_EQ(box.ClosestPoint({1.5f, 0.5f, 0}), glm::vec3(1.5f, 0.5f, 0));  // inside: itself

  auto& capsule = Place("Pill", {0, 0, 5}).AddComponent<host::CapsuleCollider>();
  capsule.set_direction(0);  // 2 long along x, radius 0.5
  EXPECT_NEAR(glm::distance(capsule.bounds().extents, glm::vec3(1, 0.5f, 0.5f)), 0.0f, 1e-5f);
  // Above the middle the nearest point is on the side, one radius from the axis. Beyond the end it
  // is the tip of the cap, half the height from the centre.
  EXPECT_NEAR(glm::distance(capsule.ClosestPoint({0, 3, 5}), glm::vec3(0, 0.5f, 5)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(capsule.ClosestPoint({3, 0, 5}), glm::vec3(1, 0, 5)), 0.0f, 1e-5f);
  EXPECT_THROW(capsule.set_direction(3), host::ArgumentOutOfRangeError);
}

// The world speaks the host's errors: a removed collider's handle is an ArgumentError naming the
// operation, a layer outside 0..31 an ArgumentOutOfRangeError; neither changes anything.
TEST_F(PhysicsDataTest, TheWorldRefusesStaleHandlesAndBadLayersWithTheHostsErrors) {
  host::physics::PhysicsWorld& world = host::PhysicsSystem::Of(*engine).world();
  host::physics::ColliderDef ball;
  ball.shape = host::physics::SphereShape{};
  // Two colliders are added so that one survives the removal and can show that the refused calls
  // left it unchanged.
  const host::physics::ColliderId kept = world.AddCollider(ball);
  const host::physics::ColliderId removed = world.AddCollider(ball);
  world.RemoveCollider(removed);
  try {
    world.SetColliderLayer(removed, 3);
    ADD_FAILURE() << "a removed collider's handle was accepted";
  } catch (const host::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "PhysicsWorld::SetColliderLayer: the collider handle is null or was removed");
  }
  // 32 is the first index past the valid range, and the handle is a live one, so the layer alone
  // causes the error.
  EXPECT_THROW(world.SetColliderLayer(kept, 32), host::ArgumentOutOfRangeError);
  EXPECT_THROW(world.GetBodyPose(host::physics::BodyId{}), host::ArgumentError);
  EXPECT_EQ(world.GetColliderLayer(kept), 0);
}

}  // namespace
