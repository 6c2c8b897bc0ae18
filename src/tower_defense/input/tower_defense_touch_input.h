#pragma once
// TowerDefenseTouchInput: the level's touch scheme. A tap selects a tower or moves the ghost and
// shows the confirm panel (a valid, affordable cell) or the invalid panel next to it; dragging the
// ghost moves it (edge-panning near the screen's border); releasing it shows the panel for where it
// ended. The panels hide whenever the state leaves building and are placed with GameUI's camera.

#include <cstdint>

#include "core/input/camera_input_scheme.h"
#include "host/core/ref.h"
#include "tower_defense/ui/hud/game_ui_state.h"

namespace host {
class TypeRegistry;
}
namespace TowerDefense::UI {
class MovingCanvas;
}
namespace TowerDefense::UI::HUD {
class GameUI;
}

namespace TowerDefense::Input {

class TowerDefenseTouchInput : public Core::Input::TouchInput {
 public:
  static void Register(host::TypeRegistry& registry);

  float panAreaScreenPercentage = 0.2f;
  host::Ref<UI::MovingCanvas> confirmationButtons;
  host::Ref<UI::MovingCanvas> invalidButtons;

  bool isGhostSelected() const { return m_IsGhostSelected; }
  bool hasDragPointer() const { return m_HasDragPointer; }

  // Bound to the confirm and cancel buttons.
  void OnTowerPlacementConfirmation();
  void Cancel();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  void OnPress(Core::Input::PointerActionInfo& pointer) override;
  void OnRelease(Core::Input::PointerActionInfo& pointer) override;
  void OnDrag(Core::Input::PointerActionInfo& pointer) override;

 private:
  void OnTap(Core::Input::PointerActionInfo& pointer);
  void OnStartDrag(Core::Input::PointerActionInfo& pointer);
  void OnStateChanged(UI::HUD::GameUIState previous, UI::HUD::GameUIState current);
  void OnGhostBecameValid();
  void ShowPanel(bool valid, const glm::vec3& screenPosition);
  void HidePanels();
  glm::vec3 GhostScreenPosition() const;
  static void SetShown(const host::Ref<UI::MovingCanvas>& panel, bool shown);
  static bool IsShown(const host::Ref<UI::MovingCanvas>& panel);

  host::Ref<UI::HUD::GameUI> m_GameUI;
  bool m_IsGhostSelected = false;
  bool m_HasDragPointer = false;
  int m_DragPointer = 0;  // finger id of the finger dragging the ghost, while m_HasDragPointer
};

}  // namespace TowerDefense::Input
