/*
 * Switches a pooled effect's particle systems and trails on and off as a group. Awake collects the
 * ones to manage and turns them off, TurnOnAllSystems starts a use, and Repool ends it.
 * m_EffectsEnabled mirrors the group's state, so a repeated call in the same direction returns at
 * once.
 */
#include "tower_defense/effects/poolable_effect.h"

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/render/particle_system.h"
#include "host/render/trail_renderer.h"

namespace TowerDefense::Effects {

void PoolableEffect::Register(host::TypeRegistry& registry) {
  registry.Type<PoolableEffect>("TowerDefense.Effects.PoolableEffect").Base<Core::Utilities::Poolable>();
}

void PoolableEffect::Awake() {
  Poolable::Awake();
  // The flag must be true here, or the TurnOffAllSystems call below would return early and leave
  // the collected systems running.
  m_EffectsEnabled = true;
  std::vector<host::ParticleSystem*> systems;
  GetComponentsInChildren(systems, true);
  // Systems that are not emitting or sit on inactive entities are left out, so a later switch-on
  // cannot start them.
  for (host::ParticleSystem* system : systems)
    if (system->emission.enabled && system->entity().activeInHierarchy()) m_Systems.emplace_back(system);
  std::vector<host::TrailRenderer*> trails;
  GetComponentsInChildren(trails, true);
  for (host::TrailRenderer* trail : trails)
    if (trail->enabled() && trail->entity().activeInHierarchy()) m_Trails.emplace_back(trail);
  TurnOffAllSystems();
}

void PoolableEffect::TurnOnAllSystems() {
  if (m_EffectsEnabled) return;
  for (const host::Ref<host::ParticleSystem>& ref : m_Systems)
    if (host::ParticleSystem* system = ref.Get()) {
      system->Clear(false);
      system->emission.enabled = true;
    }
  for (const host::Ref<host::TrailRenderer>& ref : m_Trails)
    if (host::TrailRenderer* trail = ref.Get()) {
      // Old points are dropped before the trail shows again; otherwise it could draw a streak from
      // where the last use ended.
      trail->Clear();
      trail->set_enabled(true);
    }
  m_EffectsEnabled = true;
}

void PoolableEffect::TurnOffAllSystems() {
  if (!m_EffectsEnabled) return;
  for (const host::Ref<host::ParticleSystem>& ref : m_Systems)
    if (host::ParticleSystem* system = ref.Get()) {
      system->Clear(false);
      system->emission.enabled = false;
    }
  for (const host::Ref<host::TrailRenderer>& ref : m_Trails)
    if (host::TrailRenderer* trail = ref.Get()) {
      trail->Clear();
      trail->set_enabled(false);
    }
  m_EffectsEnabled = false;
}

// Leaves m_EffectsEnabled as it is, so the later TurnOffAllSystems in Repool still clears and
// disables everything.
void PoolableEffect::StopAll() {
  for (const host::Ref<host::ParticleSystem>& ref : m_Systems)
    if (host::ParticleSystem* system = ref.Get()) system->Stop(false);
}

void PoolableEffect::Repool() {
  Poolable::Repool();
  TurnOffAllSystems();
}

}  // namespace TowerDefense::Effects
