/*
 * Carries a tower from placement through its level switches to removal. Initialize takes the cells
 * and starts at level 0, and later switches go through SetLevel as well, which swaps the live
 * child, rescales health and sets the affectors for the current phase. Between switches, state
 * changes of the level manager turn the affectors on and off. Remove gives the cells back, and
 * OnDestroy ends the subscription.
 */
#include "tower_defense/towers/tower.h"

#include <cmath>

#include "host/content/instantiate.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/towers/level_phase.h"
#include "tower_defense/towers/placement/i_placement_area.h"
#include "tower_defense/towers/tower_level.h"

namespace TowerDefense::Towers {

using Level::LevelManager;
using Level::LevelState;

void Tower::Register(host::TypeRegistry& registry) {
  registry.Type<Tower>("TowerDefense.Towers.Tower")
      .Base<ActionGameFramework::Health::Targetable>()
      .Field("levels", &Tower::levels)
      .Field("towerName", &Tower::towerName)
      .Field("dimensions", &Tower::dimensions)
      .Field("enemyLayerMask", &Tower::enemyLayerMask)
      .Method("UpgradeTower", &Tower::UpgradeTower)
      .Method("DowngradeTower", &Tower::DowngradeTower)
      .Method("Sell", &Tower::Sell)
      .Method("KillTower", &Tower::KillTower);
}

// On a template that was never initialised the current level is still 0, so this gives the ghost
// of the first level.
host::Entity* Tower::towerGhostPrefab() const {
  if (m_CurrentLevel < 0 || m_CurrentLevel >= static_cast<int>(levels.size())) return nullptr;
  const TowerLevel* level = levels[static_cast<std::size_t>(m_CurrentLevel)].Get();
  return level ? level->towerGhostPrefab.Get() : nullptr;
}

int Tower::purchaseCost() const {
  const TowerLevel* first = levels.empty() ? nullptr : levels.front().Get();
  return first ? first->cost() : 0;
}

void Tower::Initialize(Placement::IPlacementArea* targetArea, Core::Utilities::IntVector2 destination) {
  m_PlacementArea = targetArea;
  m_GridPosition = destination;
  if (targetArea) {
    transform().SetPositionAndRotation(targetArea->GridToWorld(destination, dimensions),
                                       targetArea->transform().rotation());
    targetArea->Occupy(destination, dimensions);
  }
  // The level is made before `placed` is raised, so that listeners find the tower in position with
  // a live level.
  SetLevel(0);
  // The flag keeps a repeated Initialize from subscribing twice. In a scene without a level
  // manager no subscription is made.
  if (LevelManager* level = LevelManager::instance(); level && !m_ListensToLevel) {
    level->levelStateChanged.Subscribe(this, &Tower::OnLevelStateChanged);
    m_ListensToLevel = true;
  }
  placed().SafelyRaise(this);
}

// The event is created on first use, so a listener can subscribe before any tower exists.
host::Event<Tower*>& Tower::placed() {
  static host::Event<Tower*> event;
  return event;
}

void Tower::SetLevel(int level) {
  if (level < 0 || level >= static_cast<int>(levels.size())) return;
  const TowerLevel* levelTemplate = levels[static_cast<std::size_t>(level)].Get();
  if (!levelTemplate) return;
  // Set only after both checks, so a bad index or an empty entry leaves the old level standing,
  // and before ScaleHealth, which chooses its rule by this index.
  m_CurrentLevel = level;
  if (TowerLevel* old = m_CurrentTowerLevel.Get()) {
    // Off at once, gone at the end of the frame: the old level's affectors must not act alongside
    // the new ones for the rest of this frame.
    old->entity().SetActive(false);
    host::Destroy(&old->entity());
  }
  TowerLevel& live = host::Instantiate(*levelTemplate, &transform());
  // Stored before ScaleHealth runs, since that reads the new maximum through this reference.
  m_CurrentTowerLevel = &live;
  live.Initialize(this, enemyLayerMask, configuration.alignmentProvider());
  ScaleHealth();
  // The new level would otherwise wait for the next state change to learn the phase, as
  // OnLevelStateChanged reports changes only.
  live.SetAffectorState(AreEnemiesComing());
}

bool Tower::UpgradeTower() {
  if (isAtMaxLevel()) return false;
  SetLevel(m_CurrentLevel + 1);
  return true;
}

bool Tower::DowngradeTower() {
  if (m_CurrentLevel == 0) return false;
  SetLevel(m_CurrentLevel - 1);
  return true;
}

bool Tower::UpgradeTowerToLevel(int level) {
  if (level < 0 || isAtMaxLevel() || level >= static_cast<int>(levels.size())) return false;
  SetLevel(level);
  return true;
}

int Tower::GetCostForNextLevel() const {
  if (isAtMaxLevel()) return -1;
  const TowerLevel* next = levels[static_cast<std::size_t>(m_CurrentLevel + 1)].Get();
  return next ? next->cost() : -1;
}

int Tower::GetSellLevel() const { return GetSellLevel(m_CurrentLevel); }

int Tower::GetSellLevel(int level) const {
  if (level < 0 || level >= static_cast<int>(levels.size())) return 0;
  // With costs 10, 15 and 20, a tower at level 1 gives back 10 + 15 = 25 while building, and the
  // level's own sell value in other phases. Empty entries add nothing.
  if (IsBuilding()) {
    int paid = 0;
    for (int i = 0; i <= level; ++i)
      if (const TowerLevel* paidLevel = levels[static_cast<std::size_t>(i)].Get()) paid += paidLevel->cost();
    return paid;
  }
  const TowerLevel* sold = levels[static_cast<std::size_t>(level)].Get();
  return sold ? sold->sell() : 0;
}

void Tower::set_currentTowerLevel(TowerLevel* level) { m_CurrentTowerLevel = level; }

void Tower::Sell() { Remove(); }

void Tower::Remove() {
  if (m_Removed) return;
  // Set before the base call, so that a Remove made from within it returns at once. The entity
  // lives on until the end of the frame, and a second pass in that time could clear cells that
  // another tower has taken.
  m_Removed = true;
  Targetable::Remove();
  if (Placement::IPlacementArea* area = m_PlacementArea.Get()) area->Clear(m_GridPosition, dimensions);
  host::Destroy(&entity());
}

void Tower::KillTower() { Kill(); }

void Tower::ScaleHealth() {
  const TowerLevel* level = m_CurrentTowerLevel.Get();
  const float maximum = level ? static_cast<float>(level->maxHealth()) : 0.0f;
  if (m_CurrentLevel == 0) {
    configuration.SetMaxHealth(maximum);
    configuration.SetHealth(maximum);
    return;
  }
  // Both values are read before the maximum changes, as they describe health under the old level.
  // A fraction of 0.25 with a new maximum of 150 gives 37.5, floored to 37; 0.0025 of 200 gives
  // 0.5, floored to 0 and then raised to 1 for a living tower.
  const bool wasAlive = !configuration.isDead();
  const float fraction = configuration.normalisedHealth();
  configuration.SetMaxHealth(maximum);
  float health = std::floor(fraction * maximum);
  // A living tower stays alive: a sliver of health must not round down to a tower that is dead
  // yet never removed.
  if (wasAlive && health < 1.0f) health = 1.0f;
  configuration.SetHealth(health);
}

// Uses the state passed in, with the same two states that AreEnemiesComing accepts, so a switch
// and a state change agree on when affectors work.
void Tower::OnLevelStateChanged(LevelState, LevelState current) {
  if (TowerLevel* level = m_CurrentTowerLevel.Get())
    level->SetAffectorState(current == LevelState::SpawningEnemies || current == LevelState::AllEnemiesSpawned);
}

void Tower::OnDestroy() {
  Targetable::OnDestroy();
  if (!m_ListensToLevel) return;
  // The manager may be gone before the tower when a scene ends, so it is looked up again here
  // instead of being kept from Initialize.
  if (LevelManager* level = LevelManager::instance()) level->levelStateChanged.Unsubscribe(this, &Tower::OnLevelStateChanged);
  m_ListensToLevel = false;
}

}  // namespace TowerDefense::Towers
