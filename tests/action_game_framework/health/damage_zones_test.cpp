/*
 * Checks that collision and trigger zones pass a damager's damage to the health on their own
 * entity, and that the damager hears where it hit. MakeTarget builds the struck entity and
 * MakeDamager the projectile, whose hasDamaged event fills the shared hitPoints list. Most tests
 * call the contact handlers directly to control the contact exactly, while one steps the physics
 * to cover the full route. The last test deals with the damager's own impact particles.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "action_game_framework/health/damage_collider.h"
#include "action_game_framework/health/damage_trigger.h"
#include "action_game_framework/health/damager.h"
#include "action_game_framework/health/register_types.h"
#include "core/health/simple_alignment.h"
#include "host/core/entity.h"
#include "host/core/random.h"
#include "host/physics/box_collider.h"
#include "host/physics/rigidbody.h"
#include "host/physics/sphere_collider.h"
#include "host/render/particle_system.h"
#include "support/engine_fixture.h"

using ActionGameFramework::Health::DamageCollider;
using ActionGameFramework::Health::Damager;
using ActionGameFramework::Health::DamageTrigger;
using Core::Health::DamageableBehaviour;

namespace {

class DamageZonesTest : public testing_support::EngineTest {
 protected:
  DamageZonesTest() { ActionGameFramework::Health::RegisterActionGameFrameworkHealthTypes(host::TypeRegistry::Global()); }

  // A target of 100 health at `position` whose zone of kind T sits on the same entity.
  template <typename T>
  T& MakeTarget(glm::vec3 position, bool trigger) {
    host::Entity& entity = engine->CreateEntity("Target");
    entity.transform().set_position(position);
    // Inactive until the health values, collider and zone are all in place, so nothing is enabled
    // half configured.
    entity.SetActive(false);
    auto& health = entity.AddComponent<DamageableBehaviour>();
    // Maximum and starting health are set together, so the tests can read damage as a drop from
    // 100.
    health.configuration.maxHealth = health.configuration.startingHealth = 100;
    entity.AddComponent<host::BoxCollider>().set_isTrigger(trigger);
    T& zone = entity.AddComponent<T>();
    entity.SetActive(true);
    return zone;
  }
  Damager& MakeDamager(glm::vec3 position, float damage) {
    host::Entity& entity = engine->CreateEntity("Projectile");
    entity.transform().set_position(position);
    Damager& damager = entity.AddComponent<Damager>();
    damager.SetDamage(damage);
    // Damagers made here append to one list, so a test sees both the number of hits and their
    // order.
    damager.hasDamaged.Subscribe([this](glm::vec3 point) { hitPoints.push_back(point); });
    return damager;
  }
  // The zone and the health share an entity, so the zone reference is enough to find the health.
  static float HealthOf(const host::Component& zone) {
    return zone.GetComponent<DamageableBehaviour>()->configuration.currentHealth();
  }

  std::vector<glm::vec3> hitPoints;
};

// Damage 10 at scale 2 takes 20 per hit: 100, then 80, then 60. The contacts (1, 0, 0) and (3, 2,
// 0) average to (2, 1, 0), which is the first point reported.
TEST_F(DamageZonesTest, ACollisionAppliesScaledDamageAtTheMeanContactPoint) {
  DamageCollider& zone = MakeTarget<DamageCollider>({0, 0, 0}, false);
  zone.damageScale = 2.0f;
  Damager& damager = MakeDamager({5, 0, 0}, 10);
  // The collider sits on the damager's entity, since the collision names only a collider and the
  // zone has to reach the Damager from there.
  host::SphereCollider& projectile = damager.entity().AddComponent<host::SphereCollider>();

  host::Collision collision;
  collision.collider = &projectile;
  collision.contacts = {{.point = {1, 0, 0}}, {.point = {3, 2, 0}}};
  zone.OnCollisionEnter(collision);
  EXPECT_EQ(HealthOf(zone), 80);
  collision.contacts.clear();  // no contact points: the hit lands at the world origin
  zone.OnCollisionEnter(collision);
  EXPECT_EQ(HealthOf(zone), 60);
  EXPECT_THAT(hitPoints, ::testing::ElementsAre(glm::vec3(2, 1, 0), glm::vec3(0, 0, 0)));

  // A body without a Damager is ignored.
  host::SphereCollider& rock = engine->CreateEntity("Rock").AddComponent<host::SphereCollider>();
  collision.collider = &rock;
  zone.OnCollisionEnter(collision);
  EXPECT_EQ(HealthOf(zone), 60);
}

// At 10 units per second for 0.5 seconds the projectile covers 5 units, from x = -3 to x = 2, so
// it crosses the target's centre at the origin.
TEST_F(DamageZonesTest, AProjectileFlyingIntoATriggerDamagesTheTargetThroughPhysics) {
  DamageTrigger& zone = MakeTarget<DamageTrigger>({0, 0, 0}, true);
  Damager& damager = MakeDamager({-3, 0, 0}, 25);
  damager.entity().AddComponent<host::SphereCollider>().set_radius(0.25f);
  auto& body = damager.entity().AddComponent<host::Rigidbody>();
  // Gravity would pull the projectile off the straight line through the target.
  body.set_useGravity(false);
  body.set_velocity({10, 0, 0});

  StepSeconds(0.5f, 0.02f);
  EXPECT_EQ(HealthOf(zone), 75);  // entered once
  ASSERT_EQ(hitPoints.size(), 1u);
}

// Giving both sides the same alignment makes the target refuse the damage: health stays at 100,
// although the handler runs and the hit is reported.
TEST_F(DamageZonesTest, TheDamagersAlignmentGoesThroughTheTargetsGate) {
  Core::Health::SimpleAlignment friendly;  // harms no one
  DamageTrigger& zone = MakeTarget<DamageTrigger>({0, 0, 0}, true);
  Damager& damager = MakeDamager({0, 0, 0}, 25);
  damager.alignment.objectReference = &friendly;
  zone.GetComponent<DamageableBehaviour>()->configuration.alignment.objectReference = &friendly;
  host::SphereCollider& projectile = damager.entity().AddComponent<host::SphereCollider>();
  zone.OnTriggerEnter(projectile);
  EXPECT_EQ(HealthOf(zone), 100);
  EXPECT_EQ(hitPoints.size(), 1u);  // the damager still hears that it hit

  // A negative amount leaves the earlier 25 in place instead of turning hits into healing.
  damager.SetDamage(-5);  // ignored
  EXPECT_EQ(damager.damage(), 25);
}

TEST_F(DamageZonesTest, ADamagerPlaysItsCollisionParticlesWithTheirChance) {
  // Seeds the generator so that the chance-based count at the end repeats from run to run.
  host::Random::InitState(7);
  host::Entity& sparks = engine->CreateEntity("Sparks");
  // Copies of this system must not start by themselves, or their play counts would include more
  // than the damager's own plays.
  sparks.AddComponent<host::ParticleSystem>().main.playOnAwake = false;
  Damager& damager = MakeDamager({4, 0, 1}, 10);
  host::Collision contact;
  damager.OnCollisionEnter(contact);  // no particles configured: nothing

  damager.collisionParticles = sparks.GetComponent<host::ParticleSystem>();
  // Sums the plays of all particle systems except the template. Counting plays, not systems, stays
  // correct if one copy is used for several hits. Each copy must also stand at the damager's
  // position.
  auto played = [&] {
    std::vector<host::ParticleSystem*> systems;
    engine->FindObjectsOfType(systems);
    int count = 0;
    for (host::ParticleSystem* system : systems) {
      if (&system->entity() == &sparks) continue;
      EXPECT_EQ(system->transform().position(), glm::vec3(4, 0, 1));
      count += system->playCount();
    }
    return count;
  };
  // With the chance left at its default, each of the three contacts plays.
  for (int i = 0; i < 3; ++i) damager.OnCollisionEnter(contact);
  EXPECT_EQ(played(), 3);
  damager.chanceToSpawnCollisionPrefab = 0.25f;
  for (int i = 0; i < 400; ++i) damager.OnCollisionEnter(contact);
  // The 3 earlier plays are subtracted. 400 contacts at a chance of 0.25 average 100 with a
  // standard deviation of about 8.7, so 30 allows more than three of them.
  EXPECT_NEAR(played() - 3, 100, 30);
}

}  // namespace
