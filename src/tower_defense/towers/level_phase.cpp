/*
 * Answers from the level manager's state at the moment of the call and caches nothing; the null
 * test stands first in each condition, so levelState() is not reached without a manager.
 */
#include "tower_defense/towers/level_phase.h"

#include "tower_defense/level/level_manager.h"

namespace TowerDefense::Towers {

using Level::LevelManager;
using Level::LevelState;

bool AreEnemiesComing() {
  const LevelManager* level = LevelManager::instance();
  return level && (level->levelState() == LevelState::SpawningEnemies ||
                   level->levelState() == LevelState::AllEnemiesSpawned);
}

bool IsBuilding() {
  const LevelManager* level = LevelManager::instance();
  return level && level->levelState() == LevelState::Building;
}

}  // namespace TowerDefense::Towers
