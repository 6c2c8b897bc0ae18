#pragma once
// ProjectileEffect: drags a pooled effect (a trail, a smoke plume) along with its projectile. On
// each shot it takes a copy of `effectPrefab`, detaches it and places it at `followTransform`; every
// frame the copy follows that transform's position. When the projectile goes back to its pool the
// copy is let go: with a SelfDestroyTimer it stops emitting and returns itself after the timer's
// time (its particles fade where they are), without one it returns at once.

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class Entity;
class Transform;
class TypeRegistry;
}  // namespace host
namespace ActionGameFramework::Projectiles {
class IProjectile;
}
namespace TowerDefense::Towers {
class SelfDestroyTimer;
}

namespace TowerDefense::Effects {

class PoolableEffect;

class ProjectileEffect : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Entity> effectPrefab;
  host::Ref<host::Transform> followTransform;  // the entity's own transform when not set

  host::Entity* spawnedEffect() const { return m_SpawnedEffect.Get(); }

  // Overridable operations, in slot order.
  void Awake() override;
  void OnDestroy() override;
  virtual void OnFired();
  void Update() override;
  void OnDisable() override;

 private:
  // Lets the attached effect go (see the header comment).
  void ReleaseEffect();

  host::Ref<host::Entity> m_SpawnedEffect;
  host::Transform* m_EffectTransform = nullptr;  // m_SpawnedEffect's, valid while it lives
  host::Ref<Towers::SelfDestroyTimer> m_DestroyTimer;
  host::Ref<PoolableEffect> m_Resetter;
  host::Ref<ActionGameFramework::Projectiles::IProjectile> m_Projectile;
};

}  // namespace TowerDefense::Effects
