// Trigger and collision callbacks: which pairs report, how often, to whom, and what removal does.
#include <glm/geometric.hpp>

#include "host/core/errors.h"
#include "host/core/object.h"
#include "host/physics/physics.h"
#include "physics_test_support.h"

namespace {

using physics_testing::Body;
using physics_testing::ContactJournal;
using Strings = std::vector<std::string>;

// The tests place colliders in an engine, run fixed steps and compare what each ContactJournal
// recorded, as strings such as "enter Zone", "exit Zone" or "hit Floor". A journal names the other
// side of the pair, so both sides are usually checked. Table tests restart the engine for each
// case, which keeps bodies, ignored pairs and journals from leaking into the next.
class ContactsTest : public physics_testing::PhysicsTest {};

struct PairCase {
  const char* name;
  bool moverTrigger;
  Body moverBody;
  bool otherTrigger;
  Body otherBody;
  const char* expected;  // what each side hears on the first step: "enter", "hit" or nothing
};

// Two rules cover the table: a pair needs at least one body to report at all, and a trigger on
// either side turns the report from a collision into a trigger enter. Kinematic bodies count as
// bodies, even against static solids and each other.
TEST_F(ContactsTest, OverlappingPairsReportByKindAndOnlyWithABody) {
  const PairCase cases[] = {
      {"kinematic solid into static trigger", false, Body::Kinematic, true, Body::None, "enter"},
      {"trigger against trigger", true, Body::Kinematic, true, Body::None, "enter"},
      {"kinematic trigger against static solid", true, Body::Kinematic, false, Body::None, "enter"},
      {"dynamic trigger against kinematic trigger", true, Body::Dynamic, true, Body::Kinematic, "enter"},
      {"static trigger against static solid", true, Body::None, false, Body::None, ""},
      {"static solid against static solid", false, Body::None, false, Body::None, ""},
      {"kinematic solid against static solid", false, Body::Kinematic, false, Body::None, "hit"},
      {"kinematic solid against kinematic solid", false, Body::Kinematic, false, Body::Kinematic, "hit"},
      {"dynamic solid against static solid", false, Body::Dynamic, false, Body::None, "hit"},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    RestartEngine();
    // The radii add up to 1.0 and the centres are 0.6 apart, so the pair overlaps before the first
    // step and no movement is needed for a report.
    ContactJournal& mover = Ball("Mover", {0, 0, 0}, 0.5f, c.moverTrigger, c.moverBody);
    ContactJournal& other = Ball("Other", {0.6f, 0, 0}, 0.5f, c.otherTrigger, c.otherBody);
    FixedSteps(1);
    const std::string kind = c.expected;
    EXPECT_EQ(mover.events, kind.empty() ? Strings{} : Strings{kind + " Other"});
    EXPECT_EQ(other.events, kind.empty() ? Strings{} : Strings{kind + " Mover"});
  }
}

TEST_F(ContactsTest, APassThroughATriggerEntersOnceAndExitsOnceAfterLeaving) {
  host::Entity& moverEntity = Place("Mover", {-3, 0, 0});
  host::Rigidbody& body = *AddBody(moverEntity, Body::Kinematic);
  AddSphere(moverEntity, 0.5f);
  ContactJournal& mover = Journal(moverEntity);
  // With radii 1.0 and 0.5 the pair touches while the mover is within 1.5 of the origin, roughly
  // the middle half of its way from -3 to 3.
  ContactJournal& trigger = Ball("Trigger", {0, 0, 0}, 1.0f, true, Body::None);

  Strings seenWhileInside;
  for (int step = 0; step < 60; ++step) {
    // Moved by game code as an agent is: 0.1 units per step, along x from -3 to 3.
    body.MovePosition({-3.0f + 0.1f * static_cast<float>(step + 1), 0, 0});
    FixedSteps(1);
    // 1.4 keeps the sample a step inside the 1.5 limit, where rounding cannot matter. Each pass
    // overwrites the last, so the final copy, taken just before leaving, would show any repeated
    // enter or early exit.
    if (std::abs(moverEntity.transform().position().x) < 1.4f) seenWhileInside = trigger.events;
  }
  EXPECT_EQ(seenWhileInside, Strings{"enter Mover"});
  EXPECT_EQ(trigger.events, (Strings{"enter Mover", "exit Mover"}));
  EXPECT_EQ(mover.events, (Strings{"enter Trigger", "exit Trigger"}));
}

TEST_F(ContactsTest, CallbacksReachTheEntityHoldingTheBodyOfAChildCollider) {
  host::Entity& agent = Place("Agent", {0, 0, 0});
  // Only the parent gets a body. The child's collider attaches to it, and this is what lets the
  // parent hear about contacts of a shape it does not hold.
  AddBody(agent, Body::Kinematic);
  ContactJournal& agentJournal = Journal(agent);
  host::Entity& hitbox = engine->CreateEntity("Hitbox", &agent.transform());
  host::SphereCollider& collider = AddSphere(hitbox, 0.5f);
  ContactJournal& hitboxJournal = Journal(hitbox);
  ContactJournal& zone = Ball("Zone", {0.5f, 0, 0}, 0.5f, true, Body::None);

  EXPECT_EQ(collider.attachedRigidbody(), agent.GetComponent<host::Rigidbody>());
  FixedSteps(1);
  EXPECT_EQ(hitboxJournal.events, Strings{"enter Zone"});
  EXPECT_EQ(agentJournal.events, Strings{"enter Zone"});
  // The zone is told of the collider's own entity, Hitbox, and not of Agent, which holds the body.
  // It also hears a single enter, although two journals on the other side heard one.
  EXPECT_EQ(zone.events, Strings{"enter Hitbox"});

  // A disabled behaviour hears nothing.
  agentJournal.set_enabled(false);
  // Moving the parent carries the hitbox out of the zone, so the exit is due to both journals and
  // only the disabled one misses it.
  agent.transform().set_position({5, 0, 0});
  FixedSteps(1);
  EXPECT_EQ(hitboxJournal.events, (Strings{"enter Zone", "exit Zone"}));
  EXPECT_EQ(agentJournal.events, Strings{"enter Zone"});
}

TEST_F(ContactsTest, LeavingTheWorldEndsPairsWithoutExitAndComingBackEntersAgain) {
  const struct {
    const char* name;
    // Plain function pointers suffice because the lambdas capture nothing. A null comeBack marks
    // the case that cannot be undone.
    void (*leave)(host::Entity&, host::SphereCollider&);
    void (*comeBack)(host::Entity&, host::SphereCollider&);
  } cases[] = {
      {"deactivated", [](host::Entity& e, host::SphereCollider&) { e.SetActive(false); },
       [](host::Entity& e, host::SphereCollider&) { e.SetActive(true); }},
      {"collider disabled", [](host::Entity&, host::SphereCollider& c) { c.set_enabled(false); },
       [](host::Entity&, host::SphereCollider& c) { c.set_enabled(true); }},
      {"destroyed", [](host::Entity& e, host::SphereCollider&) { host::DestroyImmediate(&e); }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestartEngine();
    host::Entity& agent = Place("Agent", {0, 0, 0});
    AddBody(agent, Body::Kinematic);
    host::SphereCollider& collider = AddSphere(agent, 0.5f);
    ContactJournal& zone = Ball("Zone", {0.5f, 0, 0}, 0.5f, true, Body::None);
    FixedSteps(1);
    c.leave(agent, collider);
    // Three steps give a late exit time to show up; the list must still hold the first enter
    // alone.
    FixedSteps(3);
    EXPECT_EQ(zone.events, Strings{"enter Agent"});
    if (c.comeBack == nullptr) continue;
    c.comeBack(agent, collider);
    FixedSteps(1);
    // Two enters with no exit between them: code that counts visitors by enter and exit must allow
    // for this.
    EXPECT_EQ(zone.events, (Strings{"enter Agent", "enter Agent"}));
  }
}

// Pools switch their objects off and on every life: what changed while an agent was away (where it
// is, its size, its layer, its body) holds once it is back, and the pair it ignored is forgotten.
TEST_F(ContactsTest, AnAgentSwitchedOffComesBackAsItNowIs) {
  const struct {
    const char* name;
    // Runs while the agent is inactive. The agent starts 5 units from the zone with radii adding
    // up to 1.0, so it can only touch if this change is picked up. Moving to 0.5 brings it into
    // reach, and a radius of 5 reaches 5.5 from where it stands.
    void (*whileAway)(host::Entity& agent, host::Entity& zone);
    Strings expected;
  } cases[] = {
      {"moved in", [](host::Entity& agent, host::Entity&) { agent.transform().set_position({0.5f, 0, 0}); },
       {"enter Agent"}},
      {"grown", [](host::Entity& agent, host::Entity&) { agent.GetComponent<host::SphereCollider>()->set_radius(5); },
       {"enter Agent"}},
      {"moved in on an ignored layer",
       [](host::Entity& agent, host::Entity&) {
         // The layers are set to ignore each other before the agent takes layer 3, so on its
         // return the pair is already excluded, although the shapes overlap.
         host::Physics::IgnoreLayerCollision(3, 0);
         agent.set_layer(3);
         agent.transform().set_position({0.5f, 0, 0});
       },
       {}},
      {"moved in without its body",
       [](host::Entity& agent, host::Entity&) {
         // Without its body the agent is a static solid against a static trigger, a pair that does
         // not report.
         host::DestroyImmediate(agent.GetComponent<host::Rigidbody>());
         agent.transform().set_position({0.5f, 0, 0});
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestartEngine();
    host::Entity& agent = Place("Agent", {5, 0, 0});
    AddBody(agent, Body::Kinematic);
    host::SphereCollider& collider = AddSphere(agent, 0.5f);
    ContactJournal& zone = Ball("Zone", {0, 0, 0}, 0.5f, true, Body::None);
    // Set while the agent is active. The first two cases expect an enter, so they would fail if
    // this ignore outlasted the time switched off.
    host::Physics::IgnoreCollision(collider, *zone.GetComponent<host::Collider>());
    FixedSteps(1);
    agent.SetActive(false);
    c.whileAway(agent, zone.entity());
    agent.SetActive(true);
    FixedSteps(1);
    EXPECT_EQ(zone.events, c.expected);
  }
  // Destroyed while switched off: nothing is left behind to touch.
  RestartEngine();
  host::Entity& agent = Place("Agent", {0.5f, 0, 0});
  AddBody(agent, Body::Kinematic);
  AddSphere(agent, 0.5f);
  ContactJournal& zone = Ball("Zone", {0, 0, 0}, 0.5f, true, Body::None);
  agent.SetActive(false);
  host::DestroyImmediate(&agent);
  FixedSteps(1);
  EXPECT_EQ(zone.events, Strings{});
  // Only the zone's collider remains, and the zone has no body, so the body count drops to 0.
  EXPECT_EQ(host::PhysicsSystem::Of(*engine).world().colliderCount(), 1);
  EXPECT_EQ(host::PhysicsSystem::Of(*engine).world().bodyCount(), 0);
}

// Destroys whatever enters it, at once.
class Shredder : public host::Behaviour {
 public:
  // The destruction happens inside the callback, while the physics step is still handing out
  // events for this very pair.
  void OnTriggerEnter(host::Collider& other) override { host::DestroyImmediate(&other.entity()); }
};

TEST_F(ContactsTest, AColliderDestroyedByACallbackGetsNoFurtherCallbacks) {
  ContactJournal& first = Ball("First", {0, 0, 0}, 0.5f, false, Body::Kinematic);
  host::Entity& zone = Place("Zone", {0.5f, 0, 0});
  AddSphere(zone, 0.5f, true);
  zone.AddComponent<Shredder>();
  ContactJournal& zoneJournal = Journal(zone);
  // The handle is taken before stepping because the reference to the journal is no longer usable
  // once its entity is destroyed; the handle can still be asked whether the object lives.
  const host::ObjectHandle firstHandle = first.handle();
  // The second step would bring out any callback still pending for the destroyed collider.
  FixedSteps(2);
  EXPECT_FALSE(host::Object::IsLive(firstHandle));
  // Whichever side heard first, nothing reached a destroyed behaviour and the zone heard one enter
  // at most (none when the shredder ran before the journal).
  EXPECT_LE(zoneJournal.events.size(), 1u);
}

// Both ways of ignoring run through the same sequence: ignored, nothing heard for three steps,
// then switched back. The shapes overlap throughout, so only the ignore setting can account for
// the difference.
TEST_F(ContactsTest, IgnoredPairsAndLayersDoNotTouchUntilSwitchedBack) {
  const struct {
    const char* name;
    void (*ignore)(host::Collider&, host::Collider&, bool);
  } cases[] = {
      {"IgnoreCollision", [](host::Collider& a, host::Collider& b, bool on) { host::Physics::IgnoreCollision(a, b, on); }},
      {"IgnoreLayerCollision", [](host::Collider& a, host::Collider& b, bool on) {
         host::Physics::IgnoreLayerCollision(a.layer(), b.layer(), on);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestartEngine();
    // The two get layers of their own, 8 and 9, so the layer case does not touch the default
    // layer.
    ContactJournal& agent = Ball("Agent", {0, 0, 0}, 0.5f, false, Body::Kinematic, 8);
    ContactJournal& zone = Ball("Zone", {0.5f, 0, 0}, 0.5f, true, Body::None, 9);
    host::Collider& a = *agent.GetComponent<host::Collider>();
    host::Collider& b = *zone.GetComponent<host::Collider>();
    c.ignore(a, b, true);
    FixedSteps(3);
    EXPECT_EQ(zone.events, Strings{});
    c.ignore(a, b, false);
    // Nothing moves after the switch: the standing overlap must be found again and reported as a
    // new enter.
    FixedSteps(1);
    EXPECT_EQ(zone.events, Strings{"enter Agent"});
  }
  // The matrix is symmetric and says what it was told.
  host::Physics::IgnoreLayerCollision(3, 4);
  // Asked in the reverse order of the call above, which is what tests the symmetry.
  EXPECT_TRUE(host::Physics::GetIgnoreLayerCollision(4, 3));
  EXPECT_FALSE(host::Physics::GetIgnoreLayerCollision(3, 5));
  EXPECT_THROW(host::Physics::IgnoreLayerCollision(32, 0), host::ArgumentOutOfRangeError);
}

TEST_F(ContactsTest, ABallLandingOnAFloorReportsOneCollisionWithContactsFromEachSide) {
  // The floor is 1 high and centred at -0.5, so its top is at y = 0. The ball's centre starts at 2
  // and comes to rest at its radius, 0.5.
  host::Entity& floor = Place("Floor", {0, -0.5f, 0});
  floor.AddComponent<host::BoxCollider>().set_size({10, 1, 10});
  ContactJournal& floorJournal = Journal(floor);
  host::Entity& ballEntity = Place("Ball", {1, 2, 0});
  host::Rigidbody& body = *AddBody(ballEntity, Body::Dynamic, true);
  AddSphere(ballEntity, 0.5f);
  ContactJournal& ball = Journal(ballEntity);

  FixedSteps(150);
  // The ball goes on resting on the floor for the remaining steps, and the list must still hold
  // one hit: a lasting contact is not reported again.
  EXPECT_EQ(ball.events, Strings{"hit Floor"});
  EXPECT_EQ(floorJournal.events, Strings{"hit Ball"});
  EXPECT_NEAR(ballEntity.transform().position().y, 0.5f, 0.05f);  // resting on the floor, not in it

  // at() throws if no collision was recorded, so a missing report fails the test instead of
  // reading past the end.
  const host::Collision& onBall = ball.collisions.at(0);
  // The rigidbody in a collision is the other side's, so it is null for the ball here and is the
  // ball's body in the floor's copy below.
  EXPECT_EQ(onBall.rigidbody, nullptr);  // the floor is static
  ASSERT_GE(onBall.contactCount(), 1);
  EXPECT_NEAR(onBall.GetContact(0).point.x, 1.0f, 0.05f);
  EXPECT_NEAR(onBall.GetContact(0).point.y, 0.0f, 0.05f);
  EXPECT_NEAR(onBall.GetContact(0).normal.y, 1.0f, 1e-3f);  // from the floor toward the ball
  EXPECT_EQ(onBall.GetContact(0).otherCollider, floor.GetComponent<host::Collider>());
  EXPECT_GT(onBall.relativeVelocity.y, 1.0f);  // the floor comes up at the falling ball

  const host::Collision& onFloor = floorJournal.collisions.at(0);
  EXPECT_EQ(onFloor.rigidbody, &body);
  ASSERT_GE(onFloor.contactCount(), 1);
  // The floor's copy mirrors the ball's: the normal points toward whoever receives the report, and
  // the relative velocity is the other side's as seen by the receiver, so both change sign.
  EXPECT_NEAR(onFloor.GetContact(0).normal.y, -1.0f, 1e-3f);
  EXPECT_LT(onFloor.relativeVelocity.y, -1.0f);
}

}  // namespace
