/*
 * Turns a level-finished event into a stored result and a gold payment, and registers the method
 * by name with the type registry.
 */
#include "core/game/complet_level.h"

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
  manager->CompleteLevel(level->id, stars);
  // Runs whether or not the level had an earlier result: 3 stars add 30 gold on each call.
  manager->AddCurrency(stars * 10);
}

void Complet_Level::Register(host::TypeRegistry& registry) {
  registry.Type<Complet_Level>("Complet_Level").Base<host::Behaviour>().Method("LevelComplete", &Complet_Level::LevelComplete);
}
