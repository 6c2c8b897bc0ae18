#pragma once
// SplashDamager: on any physics collision of its entity, damages every Targetable collider within
// `attackRange` on the layers of `mask` — friend or foe; the alignment gate inside TakeDamage
// decides. A target with several colliders in range is hit once per collider. The query writes
// into one buffer of 64 colliders shared by all splash damagers: beyond 64, the rest go unhurt.

#include "core/health/i_alignment_provider.h"
#include "host/core/behaviour.h"
#include "host/physics/layer_mask.h"

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Towers::Projectiles {

class SplashDamager : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);
  static constexpr int k_BufferSize = 64;

  float attackRange = 0.6f;
  float damageAmount = 0.0f;
  host::LayerMask mask = host::LayerMask::all();
  mutable Core::Health::SerializableIAlignmentProvider alignment;

  float damage() const { return damageAmount; }
  Core::Health::IAlignmentProvider* alignmentProvider() const;

  void OnCollisionEnter(const host::Collision& collision) override;
  // The splash itself: how many colliders the query returned (at most k_BufferSize).
  int Explode();
};

}  // namespace TowerDefense::Towers::Projectiles
