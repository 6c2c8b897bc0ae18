/*
 * Chooses between two particle systems once, on Awake, by activating or deactivating their
 * entities.
 */
#include "tower_defense/effects/mobile_particle_selector.h"

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/render/particle_system.h"

namespace TowerDefense::Effects {

void MobileParticleSelector::Register(host::TypeRegistry& registry) {
  registry.Type<MobileParticleSelector>("TowerDefense.Effects.MobileParticleSelector")
      .Base<host::Behaviour>()
      .Field("defaultParticles", &MobileParticleSelector::defaultParticles)
      .Field("mobileParticles", &MobileParticleSelector::mobileParticles);
}

void MobileParticleSelector::Awake() {
  host::ParticleSystem* selected = mobileParticles.Get();
  // The comparison yields true when both fields name the same system, so that one stays active; a
  // different default system has its entity deactivated.
  if (host::ParticleSystem* fallback = defaultParticles.Get()) fallback->entity().SetActive(fallback == selected);
  if (selected) selected->entity().SetActive(true);
}

}  // namespace TowerDefense::Effects
