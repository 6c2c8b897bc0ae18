/*
 * Ties one entity's creature controller to its health. Awake subscribes the three handlers and
 * OnDestroy takes them off again. A hit the controller reports goes out as TakeDamage on the
 * struck entity's health, while damage and death on the entity's own health come back as
 * controller reactions and configured events. OnDied also starts the clock that Update runs until
 * the entity is switched off.
 */
#include "game/creature/creature_combat.h"

#include "core/health/damageable_behaviour.h"
#include "host/core/entity.h"
#include "host/core/time.h"
#include "host/creature/creature_controller.h"
#include "host/physics/collider.h"

host::CreatureController* CreatureCombat::controller() {
  if (!creature) creature = entity().GetComponent<host::CreatureController>();
  return creature.Get();
}

Core::Health::DamageableBehaviour* CreatureCombat::damageable() {
  if (!health) health = entity().GetComponent<Core::Health::DamageableBehaviour>();
  return health.Get();
}

void CreatureCombat::Awake() {
  if (host::CreatureController* c = controller()) c->hitReported.Subscribe(this, &CreatureCombat::OnHit);
  if (Core::Health::DamageableBehaviour* d = damageable()) {
    d->configuration.damaged.Subscribe(this, &CreatureCombat::OnDamaged);
    d->configuration.died.Subscribe(this, &CreatureCombat::OnDied);
  }
  m_Subscribed = true;
}

void CreatureCombat::Start() { onSpawned.Invoke(); }

void CreatureCombat::OnDestroy() {
  // Without a run of Awake there is nothing to unsubscribe. The refs are read directly here, not
  // through controller() and damageable(), so teardown starts no component lookup.
  if (!m_Subscribed) return;
  if (host::CreatureController* c = creature.Get()) c->hitReported.Unsubscribe(this, &CreatureCombat::OnHit);
  if (Core::Health::DamageableBehaviour* d = health.Get()) {
    d->configuration.damaged.Unsubscribe(this, &CreatureCombat::OnDamaged);
    d->configuration.died.Unsubscribe(this, &CreatureCombat::OnDied);
  }
}

void CreatureCombat::Update() {
  if (!m_Dead || removeAfterDeath <= 0.0f) return;
  m_SinceDeath += host::Time::deltaTime();
  if (m_SinceDeath >= removeAfterDeath) entity().SetActive(false);
}

void CreatureCombat::OnHit(host::CreatureHit hit) {
  if (!hit.collider) return;
  auto* target = hit.collider->entity().GetComponentInParent<Core::Health::DamageableBehaviour>();
  Core::Health::DamageableBehaviour* own = damageable();
  // A creature's attack can touch its own collider, and a corpse may still have one; neither takes
  // damage or counts as a hit.
  if (!target || target == own || target->isDead()) return;
  ++m_HitsDealt;
  // Armour is optional: a target without CreatureCombat takes the full amount. For example, an
  // amount of 10 with damageScale 1.5 against a damageTakenScale of 0.5 deals 7.5.
  const CreatureCombat* armour = target->entity().GetComponent<CreatureCombat>();
  const float taken = armour ? armour->damageTakenScale : 1.0f;
  target->TakeDamage(hit.amount * damageScale * taken, hit.point, own ? own->configuration.alignmentProvider() : nullptr);
}

void CreatureCombat::OnDamaged(Core::Health::HealthChangeInfo) {
  if (host::CreatureController* c = controller()) c->TakeHit();
  onDamaged.Invoke();
}

void CreatureCombat::OnDied(Core::Health::HealthChangeInfo) {
  // A repeated died event must not restart the removal clock or invoke onDied twice, since
  // listeners may be counting deaths.
  if (m_Dead) return;
  m_Dead = true;
  m_SinceDeath = 0.0f;
  if (host::CreatureController* c = controller()) c->Die();
  onDied.Invoke();
}
