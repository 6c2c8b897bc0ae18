#pragma once
// Affector: a working part of a tower level (attacking, slowing, earning) or an attacking agent's
// weapon. It carries the owner's side and the layers of its enemies, given by the tower at every
// level switch (or by the agent for its weapon, with all layers).

#include "core/health/i_alignment_provider.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "host/physics/layer_mask.h"

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Affectors {

class Affector : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  Core::Health::IAlignmentProvider* alignment() const { return m_Alignment.Get(); }
  host::LayerMask enemyMask() const { return m_EnemyMask; }

  // Overridable operations, in slot order.
  virtual void Initialize(Core::Health::IAlignmentProvider* affectorAlignment, host::LayerMask mask);
  // The two-argument form with all layers.
  virtual void Initialize(Core::Health::IAlignmentProvider* affectorAlignment);

 protected:
  void set_alignment(Core::Health::IAlignmentProvider* alignment) { m_Alignment = alignment; }
  void set_enemyMask(host::LayerMask mask) { m_EnemyMask = mask; }

 private:
  host::Ref<Core::Health::IAlignmentProvider> m_Alignment;
  host::LayerMask m_EnemyMask = host::LayerMask::all();
};

}  // namespace TowerDefense::Affectors
