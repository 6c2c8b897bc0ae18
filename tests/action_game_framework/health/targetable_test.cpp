/*
 * Checks that a targetable reports its aim transform's position once one is set, and that it
 * estimates velocity from movement across physics steps. The Mover supplies steady motion to
 * measure.
 */
#include <gtest/gtest.h>

#include "action_game_framework/health/register_types.h"
#include "action_game_framework/health/targetable.h"
#include "host/core/entity.h"
#include "host/core/time.h"
#include "support/engine_fixture.h"

using ActionGameFramework::Health::Targetable;

namespace {

class TargetableTest : public testing_support::EngineTest {
 protected:
  TargetableTest() { ActionGameFramework::Health::RegisterActionGameFrameworkHealthTypes(host::TypeRegistry::Global()); }
};

// Moves its entity at a constant velocity every frame.
struct Mover : host::Behaviour {
  glm::vec3 speed{0.0f};
  void Update() override { transform().Translate(speed * host::Time::deltaTime()); }
};

TEST_F(TargetableTest, VelocityIsEstimatedFromPhysicsStepsAndAimsAtTheTargetPoint) {
  host::Entity& entity = engine->CreateEntity("Agent");
  entity.transform().set_position({5, 0, 0});
  host::Entity& aim = engine->CreateEntity("Aim", &entity.transform());
  aim.transform().set_localPosition({0, 2, 0});
  Targetable& targetable = entity.AddComponent<Targetable>();
  EXPECT_EQ(targetable.position(), glm::vec3(5, 0, 0));
  targetable.targetTransform = &aim.transform();
  // The aim is a child at local (0, 2, 0) of an entity at (5, 0, 0).
  EXPECT_EQ(targetable.position(), glm::vec3(5, 2, 0));
  targetable.ResetPositionData();

  entity.AddComponent<Mover>().speed = {3, 0, 0};
  // Each step moves 3 × 0.02 = 0.06 units, and 0.06 / 0.02 gives back 3.
  Step(10, 0.02f);  // one physics step per frame
  EXPECT_NEAR(targetable.velocity().x, 3.0f, 1e-3f);
  EXPECT_NEAR(targetable.velocity().y, 0.0f, 1e-5f);

  // A teleport followed by ResetPositionData leaves no spike behind.
  entity.GetComponent<Mover>()->speed = {0, 0, 0};
  entity.transform().set_position({100, 0, 0});
  // Ten steps left the entity at about x = 5.6; without this reset, the jump to 100 within one
  // step would read as roughly 4720 units per second.
  targetable.ResetPositionData();
  Step(1, 0.02f);
  EXPECT_EQ(targetable.velocity(), glm::vec3(0.0f));
}

}  // namespace
