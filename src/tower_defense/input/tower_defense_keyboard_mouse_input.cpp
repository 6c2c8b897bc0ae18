/*
 * Turns mouse and keyboard input into calls on the GameUI component of the same entity. Pointer
 * input arrives through the InputController events that OnEnable subscribes and OnDisable drops,
 * while keys are polled in Update after the base scheme has run. The handlers read the UI's state
 * before acting, so the same click can buy, cancel or select. StartPlacing does not check for a
 * UI, a level or a library itself: Update and HandleDigitKeys do that before it is reached.
 */
#include "tower_defense/input/tower_defense_keyboard_mouse_input.h"

#include <algorithm>
#include <array>

#include "core/input/input_controller.h"
#include "host/content/type_registry.h"
#include "host/core/time.h"
#include "host/input/input.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/towers/data/tower_library.h"
#include "tower_defense/towers/tower.h"
#include "tower_defense/ui/hud/game_ui.h"

namespace TowerDefense::Input {

using Core::Input::InputController;
using UI::HUD::GameUI;
using UI::HUD::GameUIState;

namespace {
// Position i holds the key for library tower i, so key 1 picks index 0 and key 9 index 8. Key 0
// stands for index 9 and is tested separately.
constexpr std::array<host::KeyCode, 9> k_DigitKeys{
    host::KeyCode::Alpha1, host::KeyCode::Alpha2, host::KeyCode::Alpha3, host::KeyCode::Alpha4, host::KeyCode::Alpha5,
    host::KeyCode::Alpha6, host::KeyCode::Alpha7, host::KeyCode::Alpha8, host::KeyCode::Alpha9};
}

void TowerDefenseKeyboardMouseInput::Register(host::TypeRegistry& registry) {
  registry.Type<TowerDefenseKeyboardMouseInput>("TowerDefense.Input.TowerDefenseKeyboardMouseInput")
      .Base<host::Behaviour>()
      .Field("nearZoomPanSpeedModifier", &TowerDefenseKeyboardMouseInput::nearZoomPanSpeedModifier)
      .Field("screenPanThreshold", &TowerDefenseKeyboardMouseInput::screenPanThreshold)
      .Field("mouseEdgePanSpeed", &TowerDefenseKeyboardMouseInput::mouseEdgePanSpeed)
      .Field("mouseRmbPanSpeed", &TowerDefenseKeyboardMouseInput::mouseRmbPanSpeed);
}

void TowerDefenseKeyboardMouseInput::OnEnable() {
  KeyboardMouseInput::OnEnable();
  // Looked up again on every enable. It can be empty, so the event handlers and Update test it
  // before use.
  m_GameUI = GetComponent<GameUI>();
  if (InputController* controller = InputController::instance()) {
    controller->tapped.Subscribe(this, &TowerDefenseKeyboardMouseInput::OnTap);
    controller->mouseMoved.Subscribe(this, &TowerDefenseKeyboardMouseInput::OnMouseMoved);
    controller->released.Subscribe(this, &TowerDefenseKeyboardMouseInput::OnRelease);
  }
}

void TowerDefenseKeyboardMouseInput::OnDisable() {
  KeyboardMouseInput::OnDisable();
  if (InputController* controller = InputController::instance()) {
    controller->tapped.Unsubscribe(this, &TowerDefenseKeyboardMouseInput::OnTap);
    controller->mouseMoved.Unsubscribe(this, &TowerDefenseKeyboardMouseInput::OnMouseMoved);
    controller->released.Unsubscribe(this, &TowerDefenseKeyboardMouseInput::OnRelease);
  }
}

void TowerDefenseKeyboardMouseInput::Update() {
  KeyboardMouseInput::Update();
  GameUI* ui = m_GameUI.Get();
  if (!ui) return;
  // The Escape that closed the pause menu this frame must not open it again.
  if (ui->stateChangedFrame() != host::Time::frameCount() && host::Input::GetKeyDown(host::KeyCode::Escape))
    HandleEscape();
  // Comes after the Escape handling, so it sees the state that Escape has just left behind.
  HandleDigitKeys();
}

// Takes one step back per press: with a tower selected, the first press deselects it and the next
// one pauses. Outside building and Normal, nothing happens.
void TowerDefenseKeyboardMouseInput::HandleEscape() {
  GameUI& ui = *m_GameUI.Get();
  if (ui.isBuilding())
    ui.CancelGhostPlacement();
  else if (ui.state() == GameUIState::Normal) {
    if (ui.isTowerSelected())
      ui.DeselectTower();
    else
      ui.Pause();
  }
}

void TowerDefenseKeyboardMouseInput::StartPlacing(int towerIndex, bool testAffordable) {
  GameUI& ui = *m_GameUI.Get();
  const Level::LevelManager* level = Level::LevelManager::instance();
  Towers::Tower* tower = (*level->towerLibrary)[towerIndex];
  if (!tower) return;
  // Tested before the current ghost is cancelled, so pressing the key of a tower that costs too
  // much leaves the placement in progress untouched.
  if (testAffordable && (!level->currency() || !level->currency()->CanAfford(tower->purchaseCost()))) return;
  if (ui.isBuilding()) ui.CancelGhostPlacement();
  // The state is read after the cancel, because a running placement must have ended before a new
  // one can start.
  if (ui.state() != GameUIState::Normal) return;
  ui.SetToBuildMode(tower);
  const InputController* controller = InputController::instance();
  // Puts the new ghost under the cursor at once; otherwise it would wait for the next mouse
  // movement.
  if (Core::Input::MouseCursorInfo* cursor = controller ? controller->basicMouseInfo() : nullptr)
    ui.TryMoveGhost(*cursor, true);
}

void TowerDefenseKeyboardMouseInput::HandleDigitKeys() {
  const Level::LevelManager* level = Level::LevelManager::instance();
  if (!level || !level->towerLibrary) return;
  const GameUIState state = m_GameUI->state();
  if (state == GameUIState::Paused || state == GameUIState::GameOver) return;
  // Keeps i inside both the library and k_DigitKeys: 4 towers give 4 keys, 12 towers give 9.
  const int count = std::min(level->towerLibrary->count(), 9);
  for (int i = 0; i < count; ++i) {
    if (host::Input::GetKeyDown(k_DigitKeys[static_cast<std::size_t>(i)])) {
      StartPlacing(i, true);
      // At most one placement starts per frame; with two digits pressed together the lower one
      // wins.
      return;
    }
  }
  if (level->towerLibrary->count() >= 10 && host::Input::GetKeyDown(host::KeyCode::Alpha0)) StartPlacing(9, false);
}

void TowerDefenseKeyboardMouseInput::OnMouseMoved(Core::Input::PointerInfo& pointer) {
  GameUI* ui = m_GameUI.Get();
  if (!ui || !dynamic_cast<Core::Input::MouseCursorInfo*>(&pointer) || !ui->isBuilding() || !ui->currentGhost()) return;
  ui->TryMoveGhost(pointer, false);
}

// A tower dragged off its sidebar button is dropped where the left button is released; where it
// cannot stand, the ghost goes on following the cursor as after a click on the button.
void TowerDefenseKeyboardMouseInput::OnRelease(Core::Input::PointerActionInfo& pointer) {
  GameUI* ui = m_GameUI.Get();
  auto* button = dynamic_cast<Core::Input::MouseButtonInfo*>(&pointer);
  // Plain clicks are left to OnTap, as only a drag off the sidebar gets past this test.
  // startedOverUI is not checked here, because such a drag begins on a button.
  if (!ui || !button || button->mouseButtonId != 0 || ui->state() != GameUIState::BuildingWithDrag) return;
  ui->TryPlaceTower(pointer);
  if (ui->state() == GameUIState::BuildingWithDrag) ui->ReturnToBuildMode();
}

void TowerDefenseKeyboardMouseInput::OnTap(Core::Input::PointerActionInfo& pointer) {
  GameUI* ui = m_GameUI.Get();
  auto* button = dynamic_cast<Core::Input::MouseButtonInfo*>(&pointer);
  // A press that began on the interface belongs to the interface and must not also buy or select
  // in the level behind it.
  if (!ui || !button || button->startedOverUI) return;
  if (ui->isBuilding()) {
    if (button->mouseButtonId == 0)
      ui->TryPlaceTower(pointer);
    else
      ui->CancelGhostPlacement();
  } else if (button->mouseButtonId == 0 && ui->state() == GameUIState::Normal) {
    ui->TrySelectTower(pointer);
  }
}

}  // namespace TowerDefense::Input
