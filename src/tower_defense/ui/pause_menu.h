#pragma once
// PauseMenu: the pause screen, open exactly while the game UI is Paused. Escape closes it (never in
// the frame that opened it). Level select and restart are guarded: the first press asks for
// confirmation and locks the other choice until pressed again.

#include "host/core/behaviour.h"
#include "host/core/color.h"
#include "host/core/ref.h"
#include "tower_defense/ui/hud/game_ui_state.h"

namespace host {
class Button;
class Entity;
class Image;
class Text;
class TypeRegistry;
}  // namespace host

namespace TowerDefense::UI {

class PauseMenu : public host::Behaviour {
 public:
  enum class State { Open = 0, LevelSelectPressed = 1, RestartPressed = 2, Closed = 3 };
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Text> titleText;
  host::Ref<host::Text> descriptionText;
  host::Ref<host::Button> levelSelectConfirmButton;
  host::Ref<host::Button> restartConfirmButton;
  host::Ref<host::Button> levelSelectButton;
  host::Ref<host::Button> restartButton;
  host::Ref<host::Image> topPanel;
  host::Ref<host::Entity> PauseMenuScreen;
  host::Color topPanelDisabledColor = host::Color::white();

  State state() const { return m_State; }

  void Pause();
  void Unpause();
  void LevelSelectPressed();
  void RestartPressed();
  void OpenPauseMenu();
  void ClosePauseMenu();
  void SetPauseMenuCanvas(bool enable);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnGameUIStateChanged(HUD::GameUIState previous, HUD::GameUIState current);
  static void SetShown(const host::Ref<host::Button>& button, bool shown);
  static void SetInteractable(const host::Ref<host::Button>& button, bool interactable);

  State m_State = State::Closed;
  bool m_MenuChangedThisFrame = false;
  bool m_Subscribed = false;
};

}  // namespace TowerDefense::UI
