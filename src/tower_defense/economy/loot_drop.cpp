/*
 * Pays loot for a hostile kill by listening to the died event of the damageable behaviour on the
 * same entity. Enabling subscribes, and disabling or the first death unsubscribes; m_Subscribed
 * records which behaviour is being listened to, so the two stay paired.
 */
#include "tower_defense/economy/loot_drop.h"

#include "core/economy/currency.h"
#include "core/health/register_types.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "tower_defense/level/level_manager.h"

namespace TowerDefense::Economy {

void LootDrop::Register(host::TypeRegistry& registry) {
  registry.Type<LootDrop>("TowerDefense.Economy.LootDrop")
      .Base<host::Behaviour>()
      .Field("lootDropped", &LootDrop::lootDropped);
}

void LootDrop::OnEnable() {
  if (!m_DamageableBehaviour) m_DamageableBehaviour = GetComponent<Core::Health::DamageableBehaviour>();
  Core::Health::DamageableBehaviour* behaviour = m_DamageableBehaviour.Get();
  // A set m_Subscribed means OnDeath is already attached; a second subscription could pay twice
  // for one death.
  if (behaviour == nullptr || m_Subscribed) return;
  behaviour->configuration.died.Subscribe(this, &LootDrop::OnDeath);
  m_Subscribed = behaviour;
}

void LootDrop::OnDisable() { Unsubscribe(); }

void LootDrop::Unsubscribe() {
  if (Core::Health::DamageableBehaviour* behaviour = m_Subscribed.Get())
    behaviour->configuration.died.Unsubscribe(this, &LootDrop::OnDeath);
  m_Subscribed = nullptr;
}

void LootDrop::OnDeath(Core::Health::HealthChangeInfo info) {
  // Unsubscribing comes before the checks, so a death that pays nothing also ends the listening
  // for this life.
  Unsubscribe();
  if (info.damageAlignment == nullptr) return;
  Core::Health::DamageableBehaviour* behaviour = m_DamageableBehaviour.Get();
  Core::Health::IAlignmentProvider* own = behaviour ? behaviour->configuration.alignmentProvider() : nullptr;
  // The question is put to the attacker's side: may it harm the victim's alignment, which can be
  // null here.
  if (!info.damageAlignment->CanHarm(own)) return;
  Level::LevelManager* levelManager = Level::LevelManager::instance();
  // Outside a level, or before it has a currency, the loot is dropped silently.
  if (levelManager == nullptr || levelManager->currency() == nullptr) return;
  levelManager->currency()->AddCurrency(lootDropped);
}

void RegisterLootDropTypes(host::TypeRegistry& registry) {
  Core::Health::RegisterCoreHealthTypes(registry);
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterLootDropTypes),
                            [](host::TypeRegistry& r) { LootDrop::Register(r); });
}

}  // namespace TowerDefense::Economy
