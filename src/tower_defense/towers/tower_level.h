#pragma once
// TowerLevel: the behaviour at the root of each tower level's template. Its data asset holds the
// level's costs, health and texts; its affectors (anywhere in its hierarchy) do the tower's work.
// The tower instantiates one level at a time as its child and initialises it; the affectors are
// collected on first use (a fresh copy collects its own).

#include <string>
#include <vector>

#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "host/physics/layer_mask.h"
#include "tower_defense/towers/data/tower_level_data.h"

namespace host {
class Entity;
class TypeRegistry;
}  // namespace host
namespace Core::Health {
class IAlignmentProvider;
}
namespace TowerDefense::Affectors {
class Affector;
}

namespace TowerDefense::Towers {

class ITowerRadiusProvider;
class Tower;

class TowerLevel : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  // The placement ghost template of this level (a TowerDefense.UI.HUD.TowerPlacementGhost).
  host::Ref<host::Entity> towerGhostPrefab;
  // Spawned as a child when the level starts; optional.
  host::Ref<host::Entity> buildEffectPrefab;
  host::Ref<Data::TowerLevelData> levelData;

  host::LayerMask mask() const { return m_Mask; }
  Tower* parentTower() const { return m_ParentTower.Get(); }

  // Forwarded from levelData (0 and empty without it).
  int cost() const { return levelData ? levelData->cost : 0; }
  int sell() const { return levelData ? levelData->sell : 0; }
  int maxHealth() const { return levelData ? levelData->maxHealth : 0; }
  int startingHealth() const { return levelData ? levelData->startingHealth : 0; }
  std::string description() const { return levelData ? levelData->description : std::string(); }
  std::string upgradeDescription() const { return levelData ? levelData->upgradeDescription : std::string(); }

  // Overridable operations, in slot order.
  virtual void OnBeforeSerialize() {}
  virtual void OnAfterDeserialize();
  // Initialises every affector with the tower's side and enemy mask, then remembers the tower.
  virtual void Initialize(Tower* tower, host::LayerMask enemyMask, Core::Health::IAlignmentProvider* alignment);

  // Enables or disables every affector that still exists.
  void SetAffectorState(bool state);
  // The affectors with a range, in affector order.
  std::vector<ITowerRadiusProvider*> GetRadiusVisualizers();
  // Damage per second of the attack affectors: (projectile damage + splash damage) × fire rate.
  float GetTowerDps();
  // Kills the parent tower (its death sequence ends in Remove).
  void Kill();
  void Start() override;

 protected:
  const std::vector<host::Ref<Affectors::Affector>>& Affectors();
  void set_mask(host::LayerMask mask) { m_Mask = mask; }

 private:
  host::Ref<Tower> m_ParentTower;
  std::vector<host::Ref<Affectors::Affector>> m_Affectors;
  bool m_AffectorsCollected = false;
  host::LayerMask m_Mask;
};

}  // namespace TowerDefense::Towers
