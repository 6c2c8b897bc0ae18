/*
 * Attaches a pooled effect to a projectile for the length of one flight. The fired event takes a
 * copy, places it and caches its transform, timer and resetter; Update moves it along, and
 * ReleaseEffect hands it back on disable or on another shot. The cached members belong to the
 * current copy and are set and cleared together.
 */
#include "tower_defense/effects/projectile_effect.h"

#include "action_game_framework/projectiles/i_projectile.h"
#include "core/utilities/poolable.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "tower_defense/effects/poolable_effect.h"
#include "tower_defense/towers/self_destroy_timer.h"

namespace TowerDefense::Effects {

void ProjectileEffect::Register(host::TypeRegistry& registry) {
  registry.Type<ProjectileEffect>("TowerDefense.Effects.ProjectileEffect")
      .Base<host::Behaviour>()
      .Field("effectPrefab", &ProjectileEffect::effectPrefab)
      .Field("followTransform", &ProjectileEffect::followTransform);
}

void ProjectileEffect::Awake() {
  m_Projectile = GetComponent<ActionGameFramework::Projectiles::IProjectile>();
  if (auto* projectile = m_Projectile.Get()) projectile->fired().Subscribe(this, &ProjectileEffect::OnFired);
  if (!followTransform) followTransform = &transform();
}

void ProjectileEffect::OnDestroy() {
  if (auto* projectile = m_Projectile.Get()) projectile->fired().Unsubscribe(this, &ProjectileEffect::OnFired);
}

void ProjectileEffect::OnFired() {
  host::Entity* prefab = effectPrefab.Get();
  host::Transform* follow = followTransform.Get();
  if (!prefab || !follow) return;
  ReleaseEffect();  // fired again without going back to the pool: the last effect is let go first
  host::Entity& effect = Core::Utilities::Poolable::TryGetPoolable(*prefab);
  // Without a parent the copy moves only as Update tells it to.
  effect.transform().SetParent(nullptr, true);
  effect.transform().SetPositionAndRotation(follow->position(), follow->rotation());
  m_SpawnedEffect = &effect;
  m_EffectTransform = &effect.transform();
  m_DestroyTimer = effect.GetComponent<Towers::SelfDestroyTimer>();
  // The timer stays off during flight, so it cannot return the effect while it is still attached;
  // ReleaseEffect starts it.
  if (Towers::SelfDestroyTimer* timer = m_DestroyTimer.Get()) timer->set_enabled(false);
  m_Resetter = effect.GetComponent<PoolableEffect>();
  // Switched on only after placement, so that emission and trails begin at the projectile.
  if (PoolableEffect* resetter = m_Resetter.Get()) resetter->TurnOnAllSystems();
}

void ProjectileEffect::Update() {
  // This check also guards m_EffectTransform, a raw pointer that is valid only while the copy
  // lives. Rotation is not followed and stays as set at the shot.
  if (!m_SpawnedEffect) return;
  if (host::Transform* follow = followTransform.Get()) m_EffectTransform->set_position(follow->position());
}

void ProjectileEffect::OnDisable() { ReleaseEffect(); }

void ProjectileEffect::ReleaseEffect() {
  host::Entity* effect = m_SpawnedEffect.Get();
  if (effect) {
    if (Towers::SelfDestroyTimer* timer = m_DestroyTimer.Get()) {
      timer->set_enabled(true);
      if (PoolableEffect* resetter = m_Resetter.Get()) resetter->StopAll();
    } else {
      Core::Utilities::Poolable::TryPool(*effect);
    }
  }
  // Cleared even when the copy is already destroyed, so a second release does nothing.
  m_SpawnedEffect = nullptr;
  m_EffectTransform = nullptr;
  m_DestroyTimer = nullptr;
  m_Resetter = nullptr;
}

}  // namespace TowerDefense::Effects
