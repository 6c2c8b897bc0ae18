#pragma once
// TowerDefenseInputSchemeSwitcher: the scheme switcher of a level. While the game UI is Paused it
// changes nothing and the current scheme is disabled (so no tap reaches the game UI); any other
// state enables that scheme again. On a machine with a mouse and no touch screen the keyboard and
// mouse scheme is the one it starts with. Put it before the InputController on the entity, so a
// finger's first press already reaches the touch scheme it switches to.

#include "core/input/input_scheme_switcher.h"
#include "tower_defense/ui/hud/game_ui_state.h"

namespace TowerDefense::UI {

class TowerDefenseInputSchemeSwitcher : public Core::Input::InputSchemeSwitcher {
 public:
  static void Register(host::TypeRegistry& registry);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool isPaused() const;
  void OnStateChanged(HUD::GameUIState previous, HUD::GameUIState current);
  bool m_Subscribed = false;
};

}  // namespace TowerDefense::UI
