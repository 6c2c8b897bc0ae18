#pragma once
// PassiveAffector: the base of range effects that need no firing (slowing); it shows a range ring.

#include "host/core/color.h"
#include "host/core/ref.h"
#include "tower_defense/affectors/affector.h"
#include "tower_defense/towers/i_tower_radius_provider.h"

namespace TowerDefense::Affectors {

class PassiveAffector : public Affector, public Towers::ITowerRadiusProvider {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Color radiusEffectColor = host::Color::white();
  host::Ref<Targetting::Targetter> towerTargetter;

  float effectRadius() const override;
  host::Color effectColor() const override { return radiusEffectColor; }
  Targetting::Targetter* targetter() const override { return towerTargetter.Get(); }
};

}  // namespace TowerDefense::Affectors
