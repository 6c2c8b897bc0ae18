// Bodies under gravity and velocity, kinematic bodies, and fast projectiles.
#include <glm/gtx/quaternion.hpp>

#include "physics_test_support.h"

namespace {

using physics_testing::Body;
using physics_testing::ContactJournal;
using Strings = std::vector<std::string>;

class DynamicsTest : public physics_testing::PhysicsTest {};

TEST_F(DynamicsTest, ALaunchedBodyFollowsTheArcOfItsGravity) {
  const struct {
    const char* name;
    glm::vec3 gravity;
    bool useGravity;
  } cases[] = {
      {"default gravity", {0, -9.81f, 0}, true},
      {"changed gravity", {0, -2.0f, 0}, true},
      {"gravity off for the body", {0, -9.81f, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestartEngine();
    EXPECT_EQ(host::Physics::gravity(), glm::vec3(0, -9.81f, 0));
    host::Physics::set_gravity(c.gravity);
    host::Entity& shell = Place("Shell", {0, 0, 0});
    host::Rigidbody& body = *AddBody(shell, Body::Dynamic, c.useGravity);
    AddSphere(shell, 0.1f);
    body.set_velocity({5, 10, 0});

    FixedSteps(50);  // one second
    const float g = c.useGravity ? -c.gravity.y : 0.0f;
    const glm::vec3 position = shell.transform().position();
    EXPECT_NEAR(position.x, 5.0f, 1e-3f);
    EXPECT_NEAR(position.y, 10.0f - 0.5f * g, 0.01f * g + 1e-3f);  // integration error of 50 steps
    EXPECT_NEAR(body.velocity().y, 10.0f - g, 1e-3f);
    EXPECT_EQ(shell.transform().rotation(), glm::quat(1, 0, 0, 0));  // rotation frozen
  }
}

TEST_F(DynamicsTest, AShellInFlightTakesExactlyTheSemiImplicitStepsOfTheSolver) {
  host::Entity& shell = Place("Shell", {0, 50, 0});
  host::Rigidbody& body = *AddBody(shell, Body::Dynamic, true);
  AddSphere(shell, 0.1f);
  body.set_velocity({5, 10, -2});

  const float dt = host::Time::fixedDeltaTime();
  const glm::vec3 g = host::Physics::gravity();
  glm::vec3 velocity(5, 10, -2);
  glm::vec3 position(0, 50, 0);
  for (int step = 0; step < 100; ++step) {
    velocity += g * dt;  // the force's impulse first, then the move at the new velocity
    position += velocity * dt;
  }
  FixedSteps(100);
  EXPECT_EQ(body.velocity(), velocity);
  EXPECT_EQ(shell.transform().position(), position);
}

TEST_F(DynamicsTest, ABodyFallingBesideASpinningOneFallsAtTheRateOfGravity) {
  // Side by side on a diagonal, their boxes overlapping and their spheres 0.06 apart: the spinning
  // body goes through the solver with the pair's empty manifold, and the other must not be given its
  // gravity twice.
  host::Entity& spinner = Place("Spinner", {0, 50, 0});
  host::Rigidbody& spinning = *AddBody(spinner, Body::Dynamic, true);
  spinning.set_freezeRotation(false);
  AddSphere(spinner, 0.5f);
  spinning.set_angularVelocity({0, 5, 0});
  host::Entity& faller = Place("Faller", {0.75f, 50, 0.75f});
  host::Rigidbody& falling = *AddBody(faller, Body::Dynamic, true);
  AddSphere(faller, 0.5f);

  FixedSteps(50);
  EXPECT_NEAR(falling.velocity().y, -9.81f, 1e-3f);
  EXPECT_NEAR(spinning.velocity().y, -9.81f, 1e-3f);
  EXPECT_EQ(faller.transform().position().x, 0.75f);
}

TEST_F(DynamicsTest, ASpinningBodyTurnsAsItFliesAndLandsWhereItsArcEnds) {
  host::Entity& floor = Place("Floor", {0, -0.5f, 0});
  floor.AddComponent<host::BoxCollider>().set_size({100, 1, 100});
  host::Entity& shell = Place("Shell", {0, 2, 0});
  host::Rigidbody& body = *AddBody(shell, Body::Dynamic, true);
  body.set_freezeRotation(false);
  AddSphere(shell, 0.25f);
  body.set_velocity({2, 0, 0});
  body.set_angularVelocity({0, 1, 0});  // half a radian in half a second

  FixedSteps(25);
  EXPECT_NEAR(glm::angle(shell.transform().rotation()), 0.5f, 0.01f);
  EXPECT_NEAR(shell.transform().position().x, 1.0f, 1e-3f);
  EXPECT_LT(shell.transform().position().y, 2.0f - 1.0f);  // falling: 1.23 m in half a second

  FixedSteps(75);  // on the floor after 0.6 s, at rest on it by 2 s
  EXPECT_NEAR(shell.transform().position().y, 0.25f, 0.02f);
  EXPECT_NEAR(body.velocity().y, 0.0f, 0.05f);
}

TEST_F(DynamicsTest, AKinematicBodyStaysWhereGameCodePutsItAndPushesDynamicOnes) {
  host::Entity& wall = Place("Wall", {0, 0, 0});
  host::Rigidbody& wallBody = *AddBody(wall, Body::Kinematic, true);
  wall.AddComponent<host::BoxCollider>().set_size({1, 4, 4});
  wallBody.set_velocity({3, 0, 0});  // kept, never integrated
  host::Entity& crate = Place("Crate", {1.2f, 0, 0});
  AddBody(crate, Body::Dynamic);
  crate.AddComponent<host::BoxCollider>().set_size({0.5f, 0.5f, 0.5f});

  for (int step = 1; step <= 50; ++step) {
    wall.transform().set_position({0.02f * static_cast<float>(step), 0, 0});
    FixedSteps(1);
  }
  EXPECT_NEAR(wall.transform().position().x, 1.0f, 1e-5f);
  EXPECT_EQ(wallBody.velocity(), glm::vec3(3, 0, 0));
  EXPECT_GT(crate.transform().position().x, 1.2f + 0.1f);  // pushed ahead of the wall
}

TEST_F(DynamicsTest, ASmallFastProjectileDoesNotTunnelThroughItsTarget) {
  // Radius 0.1 at 60 units per second moves 1.2 units per step. Passing 0.4 off the target's centre,
  // the stretch of its path that overlaps the target is 0.9 long, and the steps fall on either side.
  for (const bool targetIsTrigger : {true, false}) {
    SCOPED_TRACE(targetIsTrigger ? "trigger target" : "solid target");
    RestartEngine();
    host::Entity& shot = Place("Shot", {-5.4f, 0.4f, 0});
    host::Rigidbody& body = *AddBody(shot, Body::Dynamic);
    AddSphere(shot, 0.1f);
    ContactJournal& shotJournal = Journal(shot);
    ContactJournal& target = Ball("Target", {0, 0, 0}, 0.5f, targetIsTrigger, Body::None);
    body.set_velocity({60, 0, 0});

    FixedSteps(20);
    const std::string kind = targetIsTrigger ? "enter" : "hit";
    ASSERT_FALSE(target.events.empty());
    EXPECT_EQ(target.events.front(), kind + " Shot");
    EXPECT_EQ(shotJournal.events.front(), kind + " Target");
    EXPECT_EQ(std::count(target.events.begin(), target.events.end(), kind + " Shot"), 1);
    // A solid target deflects the shot; a trigger lets it fly on.
    if (targetIsTrigger) {
      EXPECT_GT(shot.transform().position().x, 10.0f);
    } else {
      EXPECT_LT(body.velocity().x, 59.0f);
    }
  }
}

TEST_F(DynamicsTest, AColliderFollowsTheBodyItHangsUnderAndFallsBackWhenTheBodyGoes) {
  host::Entity& cart = Place("Cart", {0, 0, 0});
  host::Rigidbody& body = *AddBody(cart, Body::Dynamic);
  host::Entity& bumper = engine->CreateEntity("Bumper", &cart.transform());
  bumper.transform().set_localPosition({0, 0, 2});
  host::SphereCollider& collider = AddSphere(bumper, 0.5f);
  body.set_velocity({1, 0, 0});

  FixedSteps(50);
  EXPECT_NEAR(bumper.transform().position().x, 1.0f, 1e-3f);
  const auto hit = host::Physics::Raycast(host::Ray({1, 5, 2}, {0, -1, 0}));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, &collider);
  EXPECT_EQ(hit->rigidbody(), &body);

  body.set_enabled(false);  // the bumper is static from here on, where it is
  EXPECT_EQ(collider.attachedRigidbody(), nullptr);
  FixedSteps(10);
  EXPECT_NEAR(bumper.transform().position().x, 1.0f, 1e-3f);
  ASSERT_TRUE(host::Physics::Raycast(host::Ray({1, 5, 2}, {0, -1, 0})).has_value());
}

}  // namespace
