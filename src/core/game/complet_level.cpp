/*
 * Turns a star count into a saved level result and a currency reward, both through the game
 * manager. The manager and the level are looked up first, so a failed lookup returns before
 * anything is recorded or paid.
 */
#include "core/game/complet_level.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/game/game_manager.h"
#include "host/content/scene_manager.h"
#include "host/content/type_registry.h"
#include "host/core/log.h"

void Complet_Level::LevelComplete(int stars) {
  TowerDefense::Game::GameManager* manager = TowerDefense::Game::GameManager::instance();
  if (!manager) {
    host::Log::Warning("[GAME] Cannot record the level result: there is no game manager");
    return;
  }
  const Core::Game::LevelItem* level = manager->GetLevelForCurrentScene();
  if (!level) {
    host::Log::Warning("[GAME] Cannot complete the level of scene {}. Not in level list",
                       host::SceneManager::GetActiveScene().name());
    return;
  }
  // The result is recorded before the reward is paid, and the reward depends on `stars` alone, not
  // on an earlier result.
  manager->CompleteLevel(level->id, stars);
  // A configured star count could be anything: ten times it saturates instead of overflowing.
  const std::int64_t reward = std::int64_t{stars} * 10;
  // 3 stars pay 30; 300000000 stars would give 3000000000 and pay 2147483647.
  manager->AddCurrency(static_cast<int>(
      std::clamp<std::int64_t>(reward, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

void Complet_Level::Register(host::TypeRegistry& registry) {
  registry.Type<Complet_Level>("Complet_Level").Base<host::Behaviour>().Method("LevelComplete", &Complet_Level::LevelComplete);
}
