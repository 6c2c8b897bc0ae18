/*
 * Supplies the range shown for a firing-free effect by asking the assigned targetter for its
 * radius, so the ring and the actual detection range share one source.
 */
#include "tower_defense/affectors/passive_affector.h"

#include "host/content/type_registry.h"
#include "tower_defense/targetting/targetter.h"

namespace TowerDefense::Affectors {

void PassiveAffector::Register(host::TypeRegistry& registry) {
  registry.Type<PassiveAffector>("TowerDefense.Affectors.PassiveAffector")
      .Base<Affector>()
      .Field("radiusEffectColor", &PassiveAffector::radiusEffectColor)
      .Field("towerTargetter", &PassiveAffector::towerTargetter);
}

// Without a targetter the radius is 0.
float PassiveAffector::effectRadius() const {
  Targetting::Targetter* sensor = towerTargetter.Get();
  return sensor ? sensor->effectRadius() : 0.0f;
}

}  // namespace TowerDefense::Affectors
