/*
 * Maps touches onto GameUI's build states in two steps: fingers position the ghost, then the
 * confirm button buys. OnPress decides whether a finger has grabbed the ghost and remembers its
 * id, OnStartDrag switches the UI to drag mode, OnDrag moves the ghost or pans the camera, and
 * OnRelease shows a panel and ends the grab. Update pans at the screen edge while a drag finger is
 * recorded. State changes and a ghost turning valid adjust the same two panels, which are shown
 * one at a time.
 */
#include "tower_defense/input/tower_defense_touch_input.h"

#include "core/input/input_controller.h"
#include "host/content/type_registry.h"
#include "host/core/time.h"
#include "host/input/input.h"
#include "host/input/screen.h"
#include "host/render/camera.h"
#include "host/core/entity.h"
#include "tower_defense/ui/hud/game_ui.h"
#include "tower_defense/ui/hud/tower_placement_ghost.h"
#include "tower_defense/ui/moving_canvas.h"

namespace TowerDefense::Input {

using Core::Input::InputController;
using Core::Input::PointerActionInfo;
using Core::Input::TouchInfo;
using UI::HUD::GameUI;
using UI::HUD::GameUIState;

void TowerDefenseTouchInput::Register(host::TypeRegistry& registry) {
  // The two methods are registered by name so that buttons in scene data can be bound to them.
  registry.Type<TowerDefenseTouchInput>("TowerDefense.Input.TowerDefenseTouchInput")
      .Base<host::Behaviour>()
      .Field("nearZoomPanSpeedModifier", &TowerDefenseTouchInput::nearZoomPanSpeedModifier)
      .Field("panSpeed", &TowerDefenseTouchInput::panSpeed)
      .Field("flickDecayFactor", &TowerDefenseTouchInput::flickDecayFactor)
      .Field("panAreaScreenPercentage", &TowerDefenseTouchInput::panAreaScreenPercentage)
      .Field("confirmationButtons", &TowerDefenseTouchInput::confirmationButtons)
      .Field("invalidButtons", &TowerDefenseTouchInput::invalidButtons)
      .Method("OnTowerPlacementConfirmation", &TowerDefenseTouchInput::OnTowerPlacementConfirmation)
      .Method("Cancel", &TowerDefenseTouchInput::Cancel);
}

void TowerDefenseTouchInput::SetShown(const host::Ref<UI::MovingCanvas>& panel, bool shown) {
  if (UI::MovingCanvas* p = panel.Get()) p->set_canvasEnabled(shown);
}

// A missing panel counts as hidden, just as SetShown ignores one, so a scene may leave either
// panel out.
bool TowerDefenseTouchInput::IsShown(const host::Ref<UI::MovingCanvas>& panel) {
  const UI::MovingCanvas* p = panel.Get();
  return p && p->canvasEnabled();
}

void TowerDefenseTouchInput::HidePanels() {
  SetShown(confirmationButtons, false);
  SetShown(invalidButtons, false);
}

void TowerDefenseTouchInput::Awake() { HidePanels(); }

void TowerDefenseTouchInput::OnEnable() {
  TouchInput::OnEnable();
  m_GameUI = GetComponent<GameUI>();
  if (GameUI* ui = m_GameUI.Get()) {
    ui->stateChanged.Subscribe(this, &TowerDefenseTouchInput::OnStateChanged);
    ui->ghostBecameValid.Subscribe(this, &TowerDefenseTouchInput::OnGhostBecameValid);
  }
  if (InputController* controller = InputController::instance()) {
    controller->tapped.Subscribe(this, &TowerDefenseTouchInput::OnTap);
    controller->startedDrag.Subscribe(this, &TowerDefenseTouchInput::OnStartDrag);
  }
  // Whatever was visible before, the scheme starts with no panel; the next tap or release decides
  // which one to show.
  HidePanels();
}

void TowerDefenseTouchInput::OnDisable() {
  TouchInput::OnDisable();
  HidePanels();
  // A pause in the middle of a drag must not leave a finger bound to a ghost that is gone.
  m_IsGhostSelected = false;
  m_HasDragPointer = false;
  if (GameUI* ui = m_GameUI.Get()) {
    ui->stateChanged.Unsubscribe(this, &TowerDefenseTouchInput::OnStateChanged);
    ui->ghostBecameValid.Unsubscribe(this, &TowerDefenseTouchInput::OnGhostBecameValid);
  }
  if (InputController* controller = InputController::instance()) {
    controller->tapped.Unsubscribe(this, &TowerDefenseTouchInput::OnTap);
    controller->startedDrag.Unsubscribe(this, &TowerDefenseTouchInput::OnStartDrag);
  }
}

void TowerDefenseTouchInput::Update() {
  TouchInput::Update();
  GameUI* ui = m_GameUI.Get();
  if (!ui) return;
  // Done per frame rather than in OnDrag, so the camera keeps panning while the finger rests near
  // the edge. The edge width is a share of the screen's width: 0.2 on a screen 1000 pixels wide
  // passes 200.
  if (m_HasDragPointer) {
    if (const InputController* controller = InputController::instance())
      for (const auto& touch : controller->touches())
        if (touch->touchId == m_DragPointer)
          PanWithScreenCoordinates(touch->currentPosition,
                                   panAreaScreenPercentage * static_cast<float>(host::Screen::width()), panSpeed);
  }
  // A state change in this same frame uses up the key press, so the Escape that closed a menu does
  // not act twice. BuildingWithDrag is not handled below, so Escape leaves a ghost under the
  // finger alone.
  if (ui->stateChangedFrame() == host::Time::frameCount() || !host::Input::GetKeyDown(host::KeyCode::Escape)) return;
  if (ui->state() == GameUIState::Building)
    ui->CancelGhostPlacement();
  else if (ui->state() == GameUIState::Normal) {
    if (ui->isTowerSelected())
      ui->DeselectTower();
    else
      ui->Pause();
  }
}

// Gives the zero vector when there is no UI, camera or ghost, so callers that need a real position
// check for a ghost first.
glm::vec3 TowerDefenseTouchInput::GhostScreenPosition() const {
  const GameUI* ui = m_GameUI.Get();
  const host::Camera* camera = ui ? ui->gameCamera() : nullptr;
  if (!camera || !ui->currentGhost()) return glm::vec3(0.0f);
  return camera->WorldToScreenPoint(ui->GetGhostPosition());
}

// Shows one panel and hides the other in the same call, so the two answers never stand side by
// side after it.
void TowerDefenseTouchInput::ShowPanel(bool valid, const glm::vec3& screenPosition) {
  SetShown(confirmationButtons, valid);
  SetShown(invalidButtons, !valid);
  if (UI::MovingCanvas* panel = (valid ? confirmationButtons : invalidButtons).Get()) panel->TryMove(screenPosition);
}

void TowerDefenseTouchInput::OnPress(PointerActionInfo& pointer) {
  TouchInput::OnPress(pointer);
  GameUI* ui = m_GameUI.Get();
  const auto* touch = dynamic_cast<TouchInfo*>(&pointer);
  if (!ui || !touch || ui->state() != GameUIState::Building) return;
  // Decided at the moment of pressing: a finger that lands beside the ghost leaves the flag false,
  // and its drag goes to the camera.
  m_IsGhostSelected = ui->IsPointerOverGhost(pointer);
  if (m_IsGhostSelected) {
    m_HasDragPointer = true;
    m_DragPointer = touch->touchId;
  }
}

void TowerDefenseTouchInput::OnStartDrag(PointerActionInfo& pointer) {
  GameUI* ui = m_GameUI.Get();
  const auto* touch = dynamic_cast<TouchInfo*>(&pointer);
  // Needs the flag set by OnPress, or by OnStateChanged for a tower dragged off the sidebar.
  if (!ui || !touch || !m_IsGhostSelected || !ui->isBuilding()) return;
  ui->ChangeToDragMode();
  // Recorded here as well as in OnPress, which stores an id only in Building and so has none for a
  // ghost that was selected through OnStateChanged.
  m_HasDragPointer = true;
  m_DragPointer = touch->touchId;
}

void TowerDefenseTouchInput::OnDrag(PointerActionInfo& pointer) {
  GameUI* ui = m_GameUI.Get();
  const auto* touch = dynamic_cast<TouchInfo*>(&pointer);
  if (!ui || !touch) return;
  if (m_IsGhostSelected && ui->isBuilding() && ui->currentGhost()) ui->TryMoveGhost(pointer, false);
  if (ui->state() == GameUIState::BuildingWithDrag) {
    if (m_HasDragPointer && touch->touchId == m_DragPointer && ui->currentGhost()) {
      ui->TryMoveGhost(pointer, false);
      // The panel's answer was for the place the ghost has just left. OnRelease shows a new one
      // for where it ends.
      HidePanels();
    }
    // Returns for other fingers too, so no drag reaches the camera pan below while a ghost is
    // being dragged.
    return;
  }
  if (hasCameraRig()) {
    DoDragPan(pointer);
    // Panning leaves the ghost at its place in the world but shifts it on the screen, so a visible
    // panel has to be moved after it.
    if (ui->isBuilding() && ui->currentGhost()) {
      const glm::vec3 at = GhostScreenPosition();
      if (UI::MovingCanvas* p = confirmationButtons.Get(); p && p->canvasEnabled()) p->TryMove(at);
      if (UI::MovingCanvas* p = invalidButtons.Get(); p && p->canvasEnabled()) p->TryMove(at);
    }
  }
}

void TowerDefenseTouchInput::OnRelease(PointerActionInfo& pointer) {
  TouchInput::OnRelease(pointer);
  GameUI* ui = m_GameUI.Get();
  const auto* touch = dynamic_cast<TouchInfo*>(&pointer);
  if (!ui || !touch) return;
  // A finger lifted off a sidebar button starts the placement in this very frame, with the ghost not
  // yet shown anywhere: no panel for a ghost the player has not put down.
  const bool ghostShown = ui->currentGhost() && ui->currentGhost()->entity().activeSelf();
  if (ui->isBuilding() && ghostShown && !pointer.startedOverUI) {
    // Both conditions must hold: a free cell the player cannot pay for gets the invalid panel.
    ShowPanel(ui->IsGhostAtValidPosition() && ui->IsValidPurchase(), GhostScreenPosition());
    if (m_IsGhostSelected) ui->ReturnToBuildMode();
  }
  // A finger that held the ghost must not fling the camera when lifted. This test and the one
  // above need the flag, so it is cleared only afterwards.
  if (!m_IsGhostSelected && hasCameraRig()) DoReleaseFlick(pointer);
  m_IsGhostSelected = false;
  // Lifting a different finger leaves the recorded one in charge of the edge panning.
  if (m_HasDragPointer && m_DragPointer == touch->touchId) m_HasDragPointer = false;
}

void TowerDefenseTouchInput::OnTap(PointerActionInfo& pointer) {
  GameUI* ui = m_GameUI.Get();
  if (!ui || !dynamic_cast<TouchInfo*>(&pointer) || pointer.startedOverUI) return;
  if (ui->state() == GameUIState::Normal) {
    ui->TrySelectTower(pointer);
  } else if (ui->state() == GameUIState::Building && ui->currentGhost()) {
    ui->TryMoveGhost(pointer, false);
    // The panel goes to the tapped point itself, not to the ghost's projected position as in
    // OnRelease.
    ShowPanel(ui->IsGhostAtValidPosition() && ui->IsValidPurchase(),
              {pointer.currentPosition.x, pointer.currentPosition.y, 0.0f});
  }
}

void TowerDefenseTouchInput::OnStateChanged(GameUIState previous, GameUIState current) {
  GameUI* ui = m_GameUI.Get();
  if (!ui) return;
  if (current != GameUIState::Building && current != GameUIState::BuildingWithDrag) HidePanels();
  const InputController* controller = InputController::instance();
  // With no finger down, the change did not come from a touch, so the ghost is neither centred nor
  // selected.
  if (!controller || controller->activeTouchCount() == 0) return;
  // A new placement starts with the ghost in the centre. Coming back from a drag is excluded,
  // since that would pull the ghost away from where the player has just dropped it.
  if (current == GameUIState::Building && previous != GameUIState::BuildingWithDrag) {
    ui->MoveGhostToCenter();
    HidePanels();
  }
  // Makes a tower dragged off the sidebar count as grabbed, so OnStartDrag accepts it and OnDrag
  // moves the ghost.
  if (current == GameUIState::BuildingWithDrag) m_IsGhostSelected = true;
}

void TowerDefenseTouchInput::OnGhostBecameValid() {
  // Only swaps a visible invalid panel for the confirm panel. While both are hidden, as during a
  // drag, it leaves them so until the release.
  if (!IsShown(invalidButtons) || IsShown(confirmationButtons)) return;
  SetShown(invalidButtons, false);
  SetShown(confirmationButtons, true);
  if (UI::MovingCanvas* panel = confirmationButtons.Get()) panel->TryMove(GhostScreenPosition());
}

void TowerDefenseTouchInput::OnTowerPlacementConfirmation() {
  SetShown(confirmationButtons, false);
  // m_GameUI is filled in OnEnable; a button call that finds it empty falls back to the singleton.
  GameUI* ui = m_GameUI ? m_GameUI.Get() : GameUI::instance();
  // The position is tested again at the moment of buying, as the panel only reflects the time it
  // was shown.
  if (ui && ui->isBuilding() && ui->IsGhostAtValidPosition()) ui->BuyTower();
}

void TowerDefenseTouchInput::Cancel() {
  GameUI* ui = m_GameUI ? m_GameUI.Get() : GameUI::instance();
  if (ui && ui->isBuilding()) ui->CancelGhostPlacement();
  SetShown(confirmationButtons, false);
}

}  // namespace TowerDefense::Input
