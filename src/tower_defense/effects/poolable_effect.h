#pragma once
// PoolableEffect: a pooled effect (a projectile's trail) whose particle systems and trails are
// switched on when it is taken into use and off, cleared, when it goes back to its pool. Only the
// systems that emit and the trails that are enabled, on active entities, when it is created are
// ever switched; it starts switched off.

#include <vector>

#include "core/utilities/poolable.h"
#include "host/core/ref.h"

namespace host {
class ParticleSystem;
class TrailRenderer;
class TypeRegistry;
}  // namespace host

namespace TowerDefense::Effects {

class PoolableEffect : public Core::Utilities::Poolable {
 public:
  static void Register(host::TypeRegistry& registry);

  void TurnOnAllSystems();
  void TurnOffAllSystems();
  // Stops emitting; live particles play out, trails are left alone.
  void StopAll();

  bool effectsEnabled() const { return m_EffectsEnabled; }
  std::size_t systemCount() const { return m_Systems.size(); }
  std::size_t trailCount() const { return m_Trails.size(); }

  // Overridable on-creation step.
  void Awake() override;

 protected:
  void Repool() override;

 private:
  std::vector<host::Ref<host::ParticleSystem>> m_Systems;
  std::vector<host::Ref<host::TrailRenderer>> m_Trails;
  bool m_EffectsEnabled = true;
};

}  // namespace TowerDefense::Effects
