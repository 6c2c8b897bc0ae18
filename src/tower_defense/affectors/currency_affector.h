#pragma once
// CurrencyAffector: pays currency into the level at a constant rate through its own gainer — only
// while enabled, that is while enemies are coming. Without a level manager it pays nothing.

#include "host/core/ref.h"
#include "tower_defense/affectors/affector.h"
#include "tower_defense/economy/currency_gainer.h"

namespace host {
class AudioSource;
class ParticleSystem;
}  // namespace host

namespace TowerDefense::Affectors {

class CurrencyAffector : public Affector {
 public:
  static void Register(host::TypeRegistry& registry);

  Economy::CurrencyGainer currencyGainer;
  host::Ref<host::AudioSource> audioSource;  // played on every payment
  host::Ref<host::ParticleSystem> currencyParticleSystem;  // played on every payment

  // Overridable operations, in slot order after the base ones.
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnCurrencyChanged(Economy::CurrencyChangeInfo info);

 private:
  bool m_Listening = false;
};

}  // namespace TowerDefense::Affectors
