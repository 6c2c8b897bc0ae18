/*
 * Supplies the scene, the stepping and the record keeping that creature tests share. A test builds
 * colliders and a creature on the fixture's engine, advances it by whole steps, then reads the
 * counters and the list of hits that the creature's own events filled in meanwhile. The listeners
 * capture the fixture itself, so what they record lands in the members of the running test.
 */
#pragma once
// A flat ground and a creature standing on it, stepped one fixed physics step per frame; the
// creature's events are counted by name.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "host/core/entity.h"
#include "host/creature/creature_controller.h"
#include "host/creature/register_creature_types.h"
#include "host/physics/box_collider.h"
#include "host/physics/rigidbody.h"
#include "host/physics/sphere_collider.h"
#include "support/engine_fixture.h"

namespace creature_testing {

class CreatureTest : public testing_support::EngineTest {
 protected:
  static constexpr float k_Step = 0.02f;
  static constexpr int k_Targets = 8;

  CreatureTest() { host::RegisterCreatureTypes(host::TypeRegistry::Global()); }

  void Frames(int frames) { engine->StepFrames(frames, k_Step); }
  // Adding 0.5 before the cast rounds to the nearest frame instead of cutting: one second stays 50
  // frames even if the float quotient falls just under 50.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / k_Step + 0.5f)); }

  host::Entity& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, int layer = 0) {
    host::Entity& entity = engine->CreateEntity(name);
    entity.transform().set_position(position);
    entity.set_layer(layer);
    entity.AddComponent<host::BoxCollider>().set_size(size);
    return entity;
  }
  // The box is 1 high and centred at y -0.5, so its top face lies at y 0.
  host::Entity& Ground() { return Box("Ground", {0, -0.5f, 0}, {200, 1, 200}); }

  // A creature with its feet at `position`, a kinematic body and a ball collider around its body.
  host::CreatureController& Creature(const glm::vec3& position = {0, 0, 0}, int layer = 15) {
    host::Entity& entity = engine->CreateEntity("Creature");
    entity.set_layer(layer);
    entity.transform().set_position(position);
    auto& body = entity.AddComponent<host::Rigidbody>();
    body.set_isKinematic(true);
    body.set_useGravity(false);
    auto& ball = entity.AddComponent<host::SphereCollider>();
    ball.set_radius(0.5f);
    // Centre height equals the radius, so the ball's lowest point sits exactly at the entity's
    // origin, where the feet are.
    ball.set_center({0, 0.5f, 0});
    auto& creature = entity.AddComponent<host::CreatureController>();
    creature.hitMask = host::LayerMask::Of(8);
    // Only the first entry names std::pair: the list's element type is deduced from it and the
    // other braces convert to it.
    for (auto [name, event] : {std::pair{"walk", &creature.onWalk}, {"jump", &creature.onJump},
                               {"takeOff", &creature.onTakeOff}, {"land", &creature.onLand},
                               {"dodgeLeft", &creature.onDodgeLeft}, {"dodgeRight", &creature.onDodgeRight},
                               {"melee", &creature.onMelee}, {"fire", &creature.onFire},
                               {"outOfMana", &creature.onOutOfMana}, {"sprint", &creature.onSprint},
                               {"fireMode", &creature.onFireModeChanged}})
      event->AddListener([this, name = std::string(name)] { ++events[name]; });
    creature.hitReported.Subscribe(this, &CreatureTest::OnHit);
    return creature;
  }
  void OnHit(host::CreatureHit hit) {
    hits.push_back(hit);
    // A hit without a collider still goes into the list, but there is no entity name to count it
    // under.
    if (hit.collider) ++hitsBy[hit.collider->entity().name()];
  }

  std::map<std::string, int> events;
  std::vector<host::CreatureHit> hits;
  std::map<std::string, int> hitsBy;
};

}  // namespace creature_testing
