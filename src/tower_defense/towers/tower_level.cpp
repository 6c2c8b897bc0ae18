/*
 * Manages the affectors found under one tower level: gives them their side and enemy mask,
 * switches them on or off, and reads radius and damage figures from them. Each of these goes
 * through Affectors(), which searches the hierarchy on first use and keeps the result until
 * OnAfterDeserialize drops it. The kept references may resolve to null later, so the loops check
 * each one before use.
 */
#include "tower_defense/towers/tower_level.h"

#include "action_game_framework/health/damager.h"
#include "host/content/instantiate.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "tower_defense/affectors/affector.h"
#include "tower_defense/affectors/attack_affector.h"
#include "tower_defense/towers/i_tower_radius_provider.h"
#include "tower_defense/towers/projectiles/splash_damager.h"
#include "tower_defense/towers/tower.h"

namespace TowerDefense::Towers {

void TowerLevel::Register(host::TypeRegistry& registry) {
  registry.Type<TowerLevel>("TowerDefense.Towers.TowerLevel")
      .Base<host::Behaviour>()
      .Field("towerGhostPrefab", &TowerLevel::towerGhostPrefab)
      .Field("buildEffectPrefab", &TowerLevel::buildEffectPrefab)
      .Field("levelData", &TowerLevel::levelData)
      .Method("Kill", &TowerLevel::Kill);
}

void TowerLevel::OnAfterDeserialize() {
  m_Affectors.clear();
  // Reset together with the list: if the flag stayed true, Affectors() would go on returning the
  // emptied list without searching.
  m_AffectorsCollected = false;
}

const std::vector<host::Ref<Affectors::Affector>>& TowerLevel::Affectors() {
  if (!m_AffectorsCollected) {
    // A separate flag, not a test for an empty list, lets a level with no affectors be searched
    // just once. Affectors added after this point stay out of the list until the flag is reset.
    m_AffectorsCollected = true;
    std::vector<Affectors::Affector*> found;
    GetComponentsInChildren(found, true);
    m_Affectors.assign(found.begin(), found.end());
  }
  return m_Affectors;
}

void TowerLevel::Initialize(Tower* tower, host::LayerMask enemyMask, Core::Health::IAlignmentProvider* alignment) {
  m_Mask = enemyMask;
  for (const host::Ref<Affectors::Affector>& affector : Affectors())
    if (Affectors::Affector* live = affector.Get()) live->Initialize(alignment, m_Mask);
  // Set after the loop, so an affector that asks for parentTower() during its own Initialize still
  // sees the previous value.
  m_ParentTower = tower;
}

void TowerLevel::SetAffectorState(bool state) {
  for (const host::Ref<Affectors::Affector>& affector : Affectors())
    if (Affectors::Affector* live = affector.Get()) live->set_enabled(state);
}

std::vector<ITowerRadiusProvider*> TowerLevel::GetRadiusVisualizers() {
  std::vector<ITowerRadiusProvider*> providers;
  // dynamic_cast turns a null pointer into null, so affectors that are gone drop out along with
  // those that have no radius. The result holds plain pointers, usable only while the affectors
  // live.
  for (const host::Ref<Affectors::Affector>& affector : Affectors())
    if (auto* provider = dynamic_cast<ITowerRadiusProvider*>(affector.Get())) providers.push_back(provider);
  return providers;
}

float TowerLevel::GetTowerDps() {
  float dps = 0.0f;
  for (const host::Ref<Affectors::Affector>& affector : Affectors()) {
    auto* attack = dynamic_cast<Affectors::AttackAffector*>(affector.Get());
    if (!attack || !attack->projectile) continue;
    const auto* damager = attack->projectile->GetComponent<ActionGameFramework::Health::Damager>();
    // Splash damage is added on top of a Damager's, so a projectile with a SplashDamager alone
    // counts as zero.
    if (!damager) continue;
    float damage = damager->damage();
    if (const auto* splash = attack->projectile->GetComponent<Projectiles::SplashDamager>()) damage += splash->damage();
    // With damage 10, splash 5 and a fire rate of 2, this affector adds (10 + 5) × 2 = 30.
    dps += damage * attack->fireRate;
  }
  return dps;
}

void TowerLevel::Kill() {
  if (Tower* tower = m_ParentTower.Get()) tower->KillTower();
}

void TowerLevel::Start() {
  if (host::Entity* effect = buildEffectPrefab.Get()) host::Instantiate(*effect, &transform());
}

}  // namespace TowerDefense::Towers
