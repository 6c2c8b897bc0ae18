/*
 * Delivers one delayed hit per AttackEnemy call. AttackEnemy stores the target and unpauses the
 * timer, Update advances it, and its callback DealDamage pauses it again, pools the entity and
 * applies the damage. Pooled entities are reused, so each attack must reset what the last one left
 * behind.
 */
#include "tower_defense/towers/projectiles/hitscan_attack.h"

#include "action_game_framework/health/damager.h"
#include "core/utilities/poolable.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/render/particle_system.h"

namespace TowerDefense::Towers::Projectiles {

using ActionGameFramework::Health::Targetable;

void HitscanAttack::Register(host::TypeRegistry& registry) {
  registry.Type<HitscanAttack>("TowerDefense.Towers.Projectiles.HitscanAttack")
      .Base<host::Behaviour>()
      .Field("delay", &HitscanAttack::delay);
}

void HitscanAttack::Awake() {
  m_Damager = GetComponent<ActionGameFramework::Health::Damager>();
  if (!m_Damager) host::Log::Error("HitscanAttack on {} has no Damager: it hits for nothing", entity().name());
  m_Timer.emplace(delay, [this] { DealDamage(); });
}

void HitscanAttack::AttackEnemy(const glm::vec3&, Targetable* enemy) {
  m_Enemy = enemy;
  // The timer exists only once Awake has run; before that, the target is still recorded.
  if (m_Timer) m_Timer->Reset();
  m_PauseTimer = false;
}

void HitscanAttack::Update() {
  if (!m_PauseTimer && m_Timer) m_Timer->Tick(host::Time::deltaTime());
}

void HitscanAttack::DealDamage() {
  // Stops the count, so Update cannot bring about a second hit before the next AttackEnemy.
  m_PauseTimer = true;
  Core::Utilities::Poolable::TryPool(entity());
  Targetable* enemy = m_Enemy.Get();
  // Cleared before the early returns, so a reused entity does not carry the old target along.
  m_Enemy = nullptr;
  // A pooled enemy still exists as an object, so the null test alone would not exclude it.
  if (!enemy || !enemy->entity().activeInHierarchy()) return;
  ActionGameFramework::Health::Damager* damager = m_Damager.Get();
  if (!damager) return;
  const glm::vec3 hitPoint = enemy->position();
  if (host::ParticleSystem* particles = damager->collisionParticles.Get()) {
    host::Entity& effect = Core::Utilities::Poolable::TryGetPoolable(particles->entity());
    effect.transform().set_position(hitPoint);
    if (auto* system = effect.GetComponent<host::ParticleSystem>()) system->Play();
  }
  enemy->TakeDamage(damager->damage(), hitPoint, damager->alignmentProvider());
}

}  // namespace TowerDefense::Towers::Projectiles
