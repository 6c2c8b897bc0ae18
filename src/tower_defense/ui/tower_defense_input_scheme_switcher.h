#pragma once
// TowerDefenseInputSchemeSwitcher: the scheme switcher of a level. While the game UI is Paused it
// changes nothing and the current scheme is disabled (so no tap reaches the game UI); any other
// state enables that scheme again.

#include "core/input/input_scheme_switcher.h"
#include "tower_defense/ui/hud/game_ui_state.h"

namespace TowerDefense::UI {

class TowerDefenseInputSchemeSwitcher : public Core::Input::InputSchemeSwitcher {
 public:
  static void Register(host::TypeRegistry& registry);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool isPaused() const;
  void OnStateChanged(HUD::GameUIState previous, HUD::GameUIState current);
  bool m_Subscribed = false;
};

}  // namespace TowerDefense::UI
