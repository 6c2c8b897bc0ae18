/*
 * Loads a scene by name on request, either the configured one or the one active at the moment of
 * the call.
 */
#include "tower_defense/ui/menus/scene_loader.h"

#include "host/content/scene_manager.h"
#include "host/content/type_registry.h"

namespace TowerDefense::UI {

void SceneLoader::Register(host::TypeRegistry& registry) {
  registry.Type<SceneLoader>("TowerDefense.UI.SceneLoader")
      .Base<host::Behaviour>()
      .Field("m_Item", &SceneLoader::m_Item)
      .Field("sceneToLoadName", &SceneLoader::sceneToLoadName)
      .Method("LoadScene", &SceneLoader::LoadScene)
      .Method("RestartCurrentScene", &SceneLoader::RestartCurrentScene);
}

void SceneLoader::LoadScene() { host::SceneManager::LoadScene(sceneToLoadName); }
// Asking for the active scene by its own name loads it afresh, so a restart button needs no scene
// configured.
void SceneLoader::RestartCurrentScene() { host::SceneManager::LoadScene(host::SceneManager::GetActiveScene().name()); }

}  // namespace TowerDefense::UI
