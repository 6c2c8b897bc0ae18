#pragma once
// Tower: a placed, buyable, upgradable tower — a Targetable that attacking agents can hurt. It owns
// an ordered list of level templates; exactly one level is live at a time, as its child, and a
// level switch destroys it and instantiates another. The game UI instantiates the tower template
// and calls Initialize with the placement area and cell; money is handled by the caller (buying pays
// purchaseCost, upgrading GetCostForNextLevel, selling refunds GetSellLevel).
//
// The tower's affectors work only while enemies are coming (level states SpawningEnemies and
// AllEnemiesSpawned), both at every level switch and at every level state change. A tower ends by
// Remove — sold, or at the end of its death sequence — which frees its cells at once and destroys
// its entity at the end of the frame.

#include <string>
#include <vector>

#include "action_game_framework/health/targetable.h"
#include "core/utilities/int_vector2.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/physics/layer_mask.h"
#include "tower_defense/level/level_state.h"

namespace host {
class Entity;
class TypeRegistry;
}  // namespace host
namespace TowerDefense::Towers::Placement {
class IPlacementArea;
}

namespace TowerDefense::Towers {

class TowerLevel;

class Tower : public ActionGameFramework::Health::Targetable {
 public:
  static void Register(host::TypeRegistry& registry);

  // Configured per tower template.
  std::vector<host::Ref<TowerLevel>> levels;  // level 0 is bought; at least one
  std::string towerName;  // display name and library key
  Core::Utilities::IntVector2 dimensions;  // footprint in grid cells
  host::LayerMask enemyLayerMask;

  int currentLevel() const { return m_CurrentLevel; }
  TowerLevel* currentTowerLevel() const { return m_CurrentTowerLevel.Get(); }
  Core::Utilities::IntVector2 gridPosition() const { return m_GridPosition; }
  Placement::IPlacementArea* placementArea() const { return m_PlacementArea.Get(); }

  bool isAtMaxLevel() const { return m_CurrentLevel + 1 == static_cast<int>(levels.size()); }
  // The placement ghost template of the current level.
  host::Entity* towerGhostPrefab() const;
  // What buying costs: the first level's cost.
  int purchaseCost() const;

  // Overridable operations, in slot order after Targetable's.
  // Places the tower on `targetArea` at `destination` (occupying its cells; Fits was checked by the
  // caller), switches to level 0 and follows the level's state changes.
  virtual void Initialize(Placement::IPlacementArea* targetArea, Core::Utilities::IntVector2 destination);
  // Class-wide: raised by every tower at the end of Initialize (bought or standing at the start), so
  // readouts and tools follow the level's towers without searching the scene for them.
  static host::Event<Tower*>& placed();
  virtual bool UpgradeTower();
  virtual bool DowngradeTower();
  // False below 0, at or past the number of levels, or when already at the last level.
  virtual bool UpgradeTowerToLevel(int level);
  void OnDestroy() override;

  // -1 at the last level.
  int GetCostForNextLevel() const;
  int GetSellLevel() const;
  // During Building, everything paid up to `level`; otherwise that level's sell value. 0 for a level
  // the tower does not have.
  int GetSellLevel(int level) const;
  void Sell();
  // Health 0, `removed`, the cells freed, the entity destroyed. Later calls do nothing.
  void Remove() override;
  void KillTower();

 protected:
  // Switches to levels[level]; an index out of range is ignored.
  void SetLevel(int level);
  // Carries the damage fraction into the new level's maximum health (see tower.cpp).
  virtual void ScaleHealth();
  virtual void OnLevelStateChanged(Level::LevelState previous, Level::LevelState current);

  void set_currentLevel(int level) { m_CurrentLevel = level; }
  void set_currentTowerLevel(TowerLevel* level);

 private:
  int m_CurrentLevel = 0;
  host::Ref<TowerLevel> m_CurrentTowerLevel;
  Core::Utilities::IntVector2 m_GridPosition;
  host::Ref<Placement::IPlacementArea> m_PlacementArea;
  bool m_ListensToLevel = false;
  bool m_Removed = false;
};

}  // namespace TowerDefense::Towers
