/*
 * Fires a projectile through a launcher at the enemy its targetter reports. Initialize arms the
 * fire timer and subscribes to the targetter, whose acquired and lost events set and clear the
 * tracked enemy. Update counts the timer down and, when it has run out with an enemy tracked, goes
 * through OnFireTimer, which asks the optional condition, to FireProjectile. OnDestroy ends the
 * subscriptions.
 */
#include "tower_defense/affectors/attack_affector.h"

#include "action_game_framework/audio/random_audio_source.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/time.h"
#include "tower_defense/targetting/targetter.h"
#include "tower_defense/towers/tower.h"
#include "tower_defense/towers/tower_launchers/i_launcher.h"

namespace TowerDefense::Affectors {

using ActionGameFramework::Health::Targetable;

void AttackAffector::Register(host::TypeRegistry& registry) {
  registry.Type<AttackAffector>("TowerDefense.Affectors.AttackAffector")
      .Base<Affector>()
      .Field("projectile", &AttackAffector::projectile)
      .Field("projectilePoints", &AttackAffector::projectilePoints)
      .Field("isMultiAttack", &AttackAffector::isMultiAttack)
      .Field("fireRate", &AttackAffector::fireRate)
      .Field("randomAudioSource", &AttackAffector::randomAudioSource)
      .Field("towerTargetter", &AttackAffector::towerTargetter)
      .Field("radiusEffectColor", &AttackAffector::radiusEffectColor);
}

float AttackAffector::searchRate() const {
  const Targetting::Targetter* sensor = towerTargetter.Get();
  // Without a targetter the rate reads as 0, and setting it does nothing.
  return sensor ? sensor->searchRate : 0.0f;
}

void AttackAffector::set_searchRate(float rate) {
  if (Targetting::Targetter* sensor = towerTargetter.Get()) sensor->searchRate = rate;
}

float AttackAffector::effectRadius() const {
  Targetting::Targetter* sensor = towerTargetter.Get();
  return sensor ? sensor->effectRadius() : 0.0f;
}

void AttackAffector::Initialize(Core::Health::IAlignmentProvider* affectorAlignment, host::LayerMask mask) {
  Affector::Initialize(affectorAlignment, mask);
  SetUpTimers();
  // A new life (a level switch, a pooled agent's next spawn) starts with no target of the last one.
  m_TrackingEnemy = nullptr;
  Targetting::Targetter* sensor = towerTargetter.Get();
  if (!sensor) return;
  // The targetter is reset before the handlers are attached and before it gets the new side.
  sensor->ResetTargetter();
  sensor->alignment = affectorAlignment;
  sensor->acquiredTarget.Subscribe(this, &AttackAffector::OnAcquiredTarget);
  sensor->lostTarget.Subscribe(this, &AttackAffector::OnLostTarget);
  // Remembered apart from towerTargetter, so that OnDestroy unsubscribes from the targetter
  // actually listened to even if the public field has been reassigned since.
  m_Subscribed = sensor;
}

void AttackAffector::Initialize(Core::Health::IAlignmentProvider* affectorAlignment) {
  Initialize(affectorAlignment, host::LayerMask::all());
}

void AttackAffector::SetUpTimers() {
  // A full interval has to pass after each initialization before the first shot: 0.25 s at a
  // fireRate of 4.
  m_FireTimer = 1.0f / fireRate;
  m_Launcher = GetComponent<Towers::TowerLaunchers::ILauncher>();
}

Towers::TowerLaunchers::ILauncher* AttackAffector::launcher() {
  // Looked up again whenever the reference is empty, for instance when a shot is asked for before
  // SetUpTimers has run.
  if (!m_Launcher) m_Launcher = GetComponent<Towers::TowerLaunchers::ILauncher>();
  return m_Launcher.Get();
}

void AttackAffector::OnAcquiredTarget(Targetable* target) { m_TrackingEnemy = target; }

void AttackAffector::OnLostTarget() { m_TrackingEnemy = nullptr; }

void AttackAffector::Update() {
  m_FireTimer -= host::Time::deltaTime();
  if (m_TrackingEnemy && m_FireTimer <= 0.0f) {
    OnFireTimer();
    // The interval is assigned, not added, so time overshot is dropped and a long frame brings no
    // catch-up shots: at fireRate 2, a timer at -0.3 restarts at 0.5, not 0.2.
    m_FireTimer = 1.0f / fireRate;
  }
}

void AttackAffector::OnFireTimer() {
  // A refused shot still costs a whole interval, because Update restarts the timer whatever
  // happens here.
  if (fireCondition && !fireCondition()) return;
  FireProjectile();
}

void AttackAffector::FireProjectile() {
  Targetable* enemy = m_TrackingEnemy.Get();
  host::Entity* attack = projectile.Get();
  Towers::TowerLaunchers::ILauncher* gun = launcher();
  // With no enemy, projectile or launcher the attempt ends before the shot is counted or its sound
  // played. A multi-attack needs a tracked enemy too, though it launches at all the targetter's
  // targets.
  if (!enemy || !attack || !gun) return;
  if (isMultiAttack) {
    if (const Targetting::Targetter* sensor = towerTargetter.Get())
      gun->Launch(sensor->GetAllTargets(), *attack, projectilePoints);
  } else {
    gun->Launch(*enemy, *attack, projectilePoints);
  }
  ++m_ShotsFired;
  if (ActionGameFramework::Audio::RandomAudioSource* audio = randomAudioSource.Get()) audio->PlayRandomClip();
}

void AttackAffector::OnDestroy() {
  if (Targetting::Targetter* sensor = m_Subscribed.Get()) {
    sensor->acquiredTarget.Unsubscribe(this, &AttackAffector::OnAcquiredTarget);
    sensor->lostTarget.Unsubscribe(this, &AttackAffector::OnLostTarget);
  }
}

host::Transform* AttackAffector::sensorTransform() {
  Targetting::Targetter* sensor = towerTargetter.Get();
  return sensor ? &sensor->transform() : nullptr;
}

Core::Health::DamageableBehaviour* AttackAffector::targetTower() {
  Targetting::Targetter* sensor = towerTargetter.Get();
  // Asks the targetter for its current target instead of using the tracked enemy; the cast gives
  // null when that target is not a tower.
  return sensor ? dynamic_cast<Towers::Tower*>(sensor->GetTarget()) : nullptr;
}

}  // namespace TowerDefense::Affectors
