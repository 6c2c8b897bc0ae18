/*
 * Binds the gainer to the level's currency at start, then ticks it by the frame time while the
 * component is enabled. The gainer's change event leads back here to play the sound and particles,
 * so feedback follows the gainer's event and not the tick itself.
 */
#include "tower_defense/affectors/currency_affector.h"

#include "host/audio/audio_source.h"
#include "host/content/type_registry.h"
#include "host/core/time.h"
#include "host/render/particle_system.h"
#include "tower_defense/level/level_manager.h"

namespace TowerDefense::Affectors {

void CurrencyAffector::Register(host::TypeRegistry& registry) {
  registry.Type<CurrencyAffector>("TowerDefense.Affectors.CurrencyAffector")
      .Base<Affector>()
      .Field("currencyGainer", &CurrencyAffector::currencyGainer)
      .Field("audioSource", &CurrencyAffector::audioSource)
      .Field("currencyParticleSystem", &CurrencyAffector::currencyParticleSystem);
}

void CurrencyAffector::Start() {
  if (Level::LevelManager* level = Level::LevelManager::instance()) currencyGainer.Initialize(level->currency());
}

// The gainer holds a currency once Start has found a level manager; until then the tick is
// skipped.
void CurrencyAffector::Update() {
  if (currencyGainer.currency()) currencyGainer.Tick(host::Time::deltaTime());
}

void CurrencyAffector::OnEnable() {
  // The flag pairs one Subscribe with one Unsubscribe, so a repeated enable cannot double the
  // feedback.
  if (m_Listening) return;
  currencyGainer.currencyChanged.Subscribe(this, &CurrencyAffector::OnCurrencyChanged);
  m_Listening = true;
}

void CurrencyAffector::OnDisable() {
  if (!m_Listening) return;
  currencyGainer.currencyChanged.Unsubscribe(this, &CurrencyAffector::OnCurrencyChanged);
  m_Listening = false;
}

void CurrencyAffector::OnCurrencyChanged(Economy::CurrencyChangeInfo) {
  if (host::AudioSource* audio = audioSource.Get()) audio->Play();
  if (host::ParticleSystem* particles = currencyParticleSystem.Get()) particles->Play();
}

}  // namespace TowerDefense::Affectors
