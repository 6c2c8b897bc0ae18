// Raycasts, sphere casts and sphere overlaps: shapes, layer masks, triggers and buffer limits.
#include <algorithm>
#include <array>
#include <functional>
#include <set>

#include "physics_test_support.h"

namespace {

using physics_testing::Body;
using host::Physics;
using host::Ray;

// Places colliders at known positions and compares the answers of the static Physics queries with
// distances and names worked out by hand. The helpers build one named entity per collider, and
// results are mostly compared by entity name, so a failure tells which object was hit. The first
// tests cover hit geometry, filters, ordering and buffer limits on scenes that stand still. The
// later ones move, turn or disable colliders and check that queries follow, with a fixed step in
// between where the change needs one.
class QueriesTest : public physics_testing::PhysicsTest {
 protected:
  host::Entity& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, int layer = 0) {
    host::Entity& entity = Place(name, position, layer);
    entity.AddComponent<host::BoxCollider>().set_size(size);
    return entity;
  }
  host::Entity& Capsule(const std::string& name, const glm::vec3& position, float radius, float height, int direction) {
    host::Entity& entity = Place(name, position);
    auto& capsule = entity.AddComponent<host::CapsuleCollider>();
    capsule.set_radius(radius);
    capsule.set_height(height);
    capsule.set_direction(direction);
    return entity;
  }
  // Turning an empty result into a word lets hits and misses share one comparison, and a failed
  // assertion on the name stops the test before an empty hit is dereferenced.
  static std::string NameOf(const std::optional<host::RaycastHit>& hit) {
    return hit ? hit->collider->entity().name() : "nothing";
  }
};

TEST_F(QueriesTest, RaysHitBoxesSpheresAndCapsulesAtTheirSurfaces) {
  Box("Box", {0, 0, 10}, {2, 2, 2});
  AddSphere(Place("Sphere", {5, 0, 10}), 1.0f);
  Capsule("Upright", {-5, 0, 10}, 0.5f, 3.0f, 1);
  Capsule("Lengthwise", {-10, 0, 10}, 0.5f, 3.0f, 2);
  host::Entity& scaled = Place("Scaled", {10, 0, 10});
  // Only z is stretched, so the default box becomes 3 long and its near face moves to 10 - 1.5 =
  // 8.5.
  scaled.transform().set_localScale({1, 1, 3});
  scaled.AddComponent<host::BoxCollider>();

  // Distances run to the near surface. The upright capsule is 3 high with radius 0.5, so a ray
  // along z meets its side at 10 - 0.5 = 9.5, and a ray from y = 5 meets its top at 5 - 1.5 = 3.5.
  // The lengthwise one points its cap at the ray, which gives 8.5.
  const struct {
    const char* name;
    Ray ray;
    float distance;
    glm::vec3 normal;
  } cases[] = {
      {"Box", Ray({0, 0, 0}, {0, 0, 1}), 9.0f, {0, 0, -1}},
      {"Box", Ray({0, 5, 10}, {0, -1, 0}), 4.0f, {0, 1, 0}},
      {"Sphere", Ray({5, 0, 0}, {0, 0, 1}), 9.0f, {0, 0, -1}},
      {"Upright", Ray({-5, 0, 0}, {0, 0, 1}), 9.5f, {0, 0, -1}},
      {"Upright", Ray({-5, 5, 10}, {0, -1, 0}), 3.5f, {0, 1, 0}},
      {"Lengthwise", Ray({-10, 0, 0}, {0, 0, 1}), 8.5f, {0, 0, -1}},
      {"Scaled", Ray({10, 0, 0}, {0, 0, 1}), 8.5f, {0, 0, -1}},
  };
  // Bullet's convex ray test converges to within a few thousandths of a unit.
  constexpr float k_Tolerance = 3e-3f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = Physics::Raycast(c.ray);
    ASSERT_EQ(NameOf(hit), c.name);
    EXPECT_NEAR(hit->distance, c.distance, k_Tolerance);
    EXPECT_NEAR(glm::distance(hit->point, c.ray.GetPoint(c.distance)), 0.0f, k_Tolerance);
    EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, k_Tolerance);
  }
  // The box's face is 9 away, so a limit of 8.9 ends just before it.
  EXPECT_EQ(NameOf(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), 8.9f)), "nothing");  // too short
  EXPECT_EQ(NameOf(Physics::Raycast(Ray({0, 0, 10}, {0, 0, 1}))), "nothing");      // starts inside
  EXPECT_EQ(NameOf(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 0}))), "nothing");       // no direction
}

TEST_F(QueriesTest, EveryQueryHonoursItsLayerMaskAndTriggerSetting) {
  // A row of three colliders on the z axis: near on layer 8, middle on layer 9, far a trigger on 9.
  Box("Near", {0, 0, 5}, {1, 1, 1}, 8);
  Box("Middle", {0, 0, 7}, {1, 1, 1}, 9);
  host::Entity& far = Box("Far", {0, 0, 9}, {1, 1, 1}, 9);
  far.GetComponent<host::BoxCollider>()->set_isTrigger(true);
  const Ray ray({0, 0, 0}, {0, 0, 1});
  using Query = std::function<std::set<std::string>(host::LayerMask, host::QueryTriggerInteraction)>;
  // Collects names into a set, so the comparison ignores the order in which a query delivers its
  // hits.
  const auto names = [](auto begin, auto end, auto name) {
    std::set<std::string> out;
    for (auto it = begin; it != end; ++it) out.insert(name(*it));
    return out;
  };
  // Wraps the four queries in one signature, so the same mask and trigger expectations can be run
  // against each of them.
  const std::pair<const char*, Query> queries[] = {
      {"Raycast", [&](host::LayerMask m, host::QueryTriggerInteraction t) {
         const auto hit = Physics::Raycast(ray, 100.0f, m, t);
         return hit ? std::set<std::string>{NameOf(hit)} : std::set<std::string>{};
       }},
      {"RaycastAll", [&](host::LayerMask m, host::QueryTriggerInteraction t) {
         const auto hits = Physics::RaycastAll(ray, 100.0f, m, t);
         return names(hits.begin(), hits.end(), [](const host::RaycastHit& h) { return h.collider->entity().name(); });
       }},
      {"SphereCast", [&](host::LayerMask m, host::QueryTriggerInteraction t) {
         const auto hit = Physics::SphereCast(ray, 0.2f, 100.0f, m, t);
         return hit ? std::set<std::string>{NameOf(hit)} : std::set<std::string>{};
       }},
      {"OverlapSphereNonAlloc", [&](host::LayerMask m, host::QueryTriggerInteraction t) {
         std::array<host::Collider*, 8> buffer{};
         // The boxes lie between z = 4.5 and z = 9.5, and a radius of 2.6 around z = 7 spans 4.4
         // to 9.6, so the three of them are within reach. Only the first count entries of the
         // buffer are read, since the rest are still null.
         const int count = Physics::OverlapSphereNonAlloc({0, 0, 7}, 2.6f, buffer, m, t);
         return names(buffer.begin(), buffer.begin() + count, [](host::Collider* c) { return c->entity().name(); });
       }},
  };
  const host::LayerMask layer9 = host::LayerMask::Of(9);
  const auto collide = host::QueryTriggerInteraction::Collide;
  const auto ignore = host::QueryTriggerInteraction::Ignore;
  const std::set<std::string> nearest{"Near"}, all{"Near", "Middle", "Far"}, onNine{"Middle", "Far"};
  for (const auto& [name, query] : queries) {
    SCOPED_TRACE(name);
    // These two return one hit, the nearest that passes the filter, while the others return each
    // match.
    const bool single = std::string(name) == "Raycast" || std::string(name) == "SphereCast";
    EXPECT_EQ(query(Physics::AllLayers, collide), single ? nearest : all);
    EXPECT_EQ(query(layer9, collide), single ? std::set<std::string>{"Middle"} : onNine);
    // With triggers ignored "Far" drops out, so single and multiple queries agree on "Middle".
    EXPECT_EQ(query(layer9, ignore), std::set<std::string>{"Middle"});
    // A mask combined with its own complement has no bits left, and an empty mask must match
    // nothing rather than everything.
    EXPECT_EQ(query(host::LayerMask::Of(9) & ~host::LayerMask::Of(9), collide), std::set<std::string>{});
  }
  // UseGlobal follows queriesHitTriggers.
  Physics::set_queriesHitTriggers(false);
  // No trigger argument is passed, so the global setting decides and only "Middle" remains of the
  // two on layer 9.
  EXPECT_EQ(Physics::RaycastAll(ray, 100.0f, layer9).size(), 1u);
}

TEST_F(QueriesTest, RaycastAllListsHitsNearestFirst) {
  // Created far to near, more of them than RaycastAll's first buffer holds.
  for (int i = 39; i >= 0; --i) Box("Box" + std::to_string(i), {0, 0, 2.0f + 2.0f * static_cast<float>(i)}, {1, 1, 1});
  const auto hits = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}));
  ASSERT_EQ(hits.size(), 40u);
  // The boxes were created in reverse, so creation order alone could not produce this ascending
  // sequence.
  for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
  EXPECT_EQ(hits.front().collider->entity().name(), "Box0");
  std::array<host::RaycastHit, 2> two;
  // With forty candidates and room for two, the call reports 2, and the second slot must hold the
  // second nearest box, not an arbitrary one.
  EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 0, 0}, {0, 0, 1}), two), 2);
  EXPECT_EQ(two[1].collider->entity().name(), "Box1");
}

TEST_F(QueriesTest, ASphereCastFindsWhatTheRayAloneMisses) {
  Box("Box", {0, 0, 10}, {2, 2, 2});
  // The box's side is at x = 1. A sphere of radius 0.5 whose centre is 0.3 to the side touches the
  // edge when it is still 0.4 short of it, because 0.3, 0.4 and 0.5 form a right triangle. That
  // gives 9 - 0.4 = 8.6.
  const Ray grazing({1.3f, 0, 0}, {0, 0, 1});  // passes 0.3 beside the box
  EXPECT_FALSE(Physics::Raycast(grazing).has_value());
  const auto hit = Physics::SphereCast(grazing, 0.5f);
  ASSERT_TRUE(hit.has_value());
  // The sphere meets the box's edge (rounded by Bullet's collision margin, at most 0.04).
  EXPECT_NEAR(hit->distance, 9.0f - 0.4f, 0.04f);
  EXPECT_NEAR(hit->point.x, 1.0f, 0.04f);

  const auto headOn = Physics::SphereCast(Ray({0, 0, 0}, {0, 0, 1}), 0.5f);
  ASSERT_TRUE(headOn.has_value());
  // The distance is how far the sphere's centre travels, 9 - 0.5 = 8.5, while the reported point
  // lies on the box's face at z = 9.
  EXPECT_NEAR(headOn->distance, 8.5f, 0.02f);
  EXPECT_NEAR(glm::distance(headOn->point, glm::vec3(0, 0, 9)), 0.0f, 0.02f);
  EXPECT_NEAR(headOn->normal.z, -1.0f, 1e-3f);
  // A sphere that starts overlapping the box does not report it.
  EXPECT_FALSE(Physics::SphereCast(Ray({0, 0, 8.8f}, {0, 0, 1}), 0.5f).has_value());
}

TEST_F(QueriesTest, OverlapSphereFillsAtMostItsBufferWithCollidersThatTouch) {
  for (int i = 0; i < 10; ++i) {
    AddSphere(Place("Ball" + std::to_string(i), {static_cast<float>(i) * 0.3f, 0, 0}), 0.2f);
  }
  // From the query centre (1.35, 0, 0) this ball is about 3.29 away, more than the radii's sum of
  // 3.1. Its box starts at y = 2.5, below the query's top at 2.6, so a test on boxes alone would
  // wrongly count it.
  AddSphere(Place("Outside", {0, 3, 0}), 0.5f);  // its box overlaps the query's, the sphere does not

  std::array<host::Collider*, 4> small{};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({1.35f, 0, 0}, 2.6f, small), 4);
  // Four different, non-null entries show that no collider was written twice and no slot was left
  // unfilled.
  std::set<host::Collider*> distinct(small.begin(), small.end());
  EXPECT_EQ(distinct.size(), 4u);
  EXPECT_EQ(distinct.count(nullptr), 0u);

  std::array<host::Collider*, 16> large{};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({1.35f, 0, 0}, 2.6f, large), 10);
  // "Outside" is 1 away against a radius sum of 1.05, and the nearest small ball is 2 away against
  // 0.75.
  EXPECT_EQ(Physics::OverlapSphere({0, 2.0f, 0}, 0.55f).size(), 1u);    // touches only "Outside"
  // An empty buffer is valid input and gives a count of zero.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({1.35f, 0, 0}, 2.6f, std::span<host::Collider*>{}), 0);
}

TEST_F(QueriesTest, QueriesSeeMovesAfterTheNextStepAndForgetDisabledColliders) {
  host::Entity& box = Box("Box", {0, 0, 10}, {2, 2, 2});
  const Ray ray({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(Physics::Raycast(ray).has_value());  // colliders count as soon as they are enabled
  box.transform().set_position({0, 10, 10});
  // A transform change reaches the queries through the step. Disabling the collider further down
  // takes effect with no step at all.
  FixedSteps(1);
  EXPECT_FALSE(Physics::Raycast(ray).has_value());
  box.transform().set_position({0, 0, 10});
  FixedSteps(1);
  ASSERT_TRUE(Physics::Raycast(ray).has_value());
  box.GetComponent<host::BoxCollider>()->set_enabled(false);
  EXPECT_FALSE(Physics::Raycast(ray).has_value());
}

TEST_F(QueriesTest, ABodyTurnedInPlaceIsFoundWhereItsCollidersNowAre) {
  // One body turns about its centre collider; the other swings an off-centre collider round.
  for (const bool offCentre : {false, true}) {
    SCOPED_TRACE(offCentre ? "off-centre sphere" : "centred sphere");
    // The previous engine and its entities are gone after this call, so references to them must be
    // taken anew inside the loop.
    RestartEngine();
    host::Entity& entity = Place("Turner", {0, 0, 0});
    host::Rigidbody& body = *AddBody(entity, physics_testing::Body::Dynamic);
    host::SphereCollider& sphere = AddSphere(entity, 0.5f);
    if (offCentre) sphere.set_center({2, 0, 0});
    FixedSteps(1);
    // No step follows before the raycast, so the rotation itself has to bring the query data up to
    // date.
    body.set_rotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    // Half a turn about y carries the offset (2, 0, 0) to (-2, 0, 0), while a centred sphere stays
    // where it was.
    const float x = offCentre ? -2.0f : 0.0f;
    const auto hit = Physics::Raycast(Ray({x, 5, 0}, {0, -1, 0}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &sphere);
    if (offCentre) {
      // The place the sphere left must be empty too, or a stale position would go unnoticed.
      EXPECT_FALSE(Physics::Raycast(Ray({2, 5, 0}, {0, -1, 0})).has_value());
    }
  }
}

TEST_F(QueriesTest, ABallMovedOffItsBodysCentreIsFoundWhereItNowIs) {
  host::Entity& entity = Place("Body", {0, 0, 0});
  AddBody(entity, physics_testing::Body::Dynamic);
  host::Entity& ball = Place("Ball", {0, 0, 0});
  // The collider sits on a child of the entity with the body, so moving the child shifts the shape
  // relative to a body that stays at the origin.
  ball.transform().SetParent(&entity.transform());
  host::SphereCollider& sphere = AddSphere(ball, 0.5f);
  FixedSteps(1);
  ball.transform().set_localPosition({3, 0, 0});
  FixedSteps(1);
  const auto hit = Physics::Raycast(Ray({3, 5, 0}, {0, -1, 0}));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, &sphere);
  // A hit here would mean the collider was still found at its old place on the body's centre.
  EXPECT_FALSE(Physics::Raycast(Ray({0, 5, 0}, {0, -1, 0})).has_value());
}

// A body the world moved is found where the step left it, even when it turned back on itself (its
// broadphase box had room only ahead of its old motion). Turned back after every number of steps, so
// that one of them turns it just after its box was made anew.
TEST_F(QueriesTest, ABodyTheStepMovedIsFoundWhereItNowIs) {
  for (int outward = 1; outward <= 24; ++outward) {
    SCOPED_TRACE("turned back after " + std::to_string(outward) + " steps");
    RestartEngine();
    host::Entity& entity = Place("Shot", {0, 0, 0});
    host::Rigidbody& body = *AddBody(entity, physics_testing::Body::Dynamic);
    AddSphere(entity, 0.25f);
    body.set_velocity({10, 0, 0});
    // At 10 units per second and 0.02 seconds a step, the ball moves 0.2 each step. After the
    // outward steps and one back it stands at 0.2 * (outward - 1), so five steps out end at 0.8.
    FixedSteps(outward);
    body.set_velocity({-10, 0, 0});
    FixedSteps(1);
    const float x = entity.transform().position().x;
    // The queries below are placed relative to x, so a ball that had not moved as planned must end
    // the test first.
    ASSERT_NEAR(x, 0.2f * static_cast<float>(outward - 1), 1e-3f);
    host::Collider* found[4] = {};
    // The query lies on the side the ball is now heading for. Its edge reaches x - 0.2 and the
    // ball's reaches x - 0.25, an overlap of 0.05 that is lost if the ball's box lags behind.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({x - 0.35f, 0, 0}, 0.15f, found), 1);
    EXPECT_TRUE(Physics::Raycast(Ray({x - 0.2f, 5, 0}, {0, -1, 0})).has_value());
  }
}

}  // namespace
