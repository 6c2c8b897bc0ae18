#pragma once
// TowerDefense::UI::SceneLoader: button helper that loads `sceneToLoadName` or reloads the active
// scene. `m_Item` is configured for the level it stands for but not read.

#include <string>

#include "core/game/level_item.h"
#include "host/core/behaviour.h"

namespace host {
class TypeRegistry;
}

namespace TowerDefense::UI {

class SceneLoader : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  Core::Game::LevelItem m_Item;
  std::string sceneToLoadName = "LevelSelect";

  void LoadScene();
  void RestartCurrentScene();
};

}  // namespace TowerDefense::UI
