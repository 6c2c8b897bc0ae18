/*
 * Shows the pause screen and runs its two confirmation steps. When a GameUI exists, Pause and
 * Unpause only change its state, and the stateChanged event then opens or closes the screen
 * through OnGameUIStateChanged. Without one, they open and close the screen directly. m_State
 * records whether the screen is closed, open or waiting for a confirmation, and the two Pressed
 * methods switch between the last two. Closing resets the confirmations, so each opening starts
 * from the same layout.
 */
#include "tower_defense/ui/pause_menu.h"

#include "core/game/game_manager.h"
#include "core/game/level_item.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/input/input.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "tower_defense/ui/hud/game_ui.h"

namespace TowerDefense::UI {

using HUD::GameUI;
using HUD::GameUIState;

void PauseMenu::Register(host::TypeRegistry& registry) {
  registry.Enum<State>("TowerDefense.UI.PauseMenu.State", {{"Open", State::Open},
                                                           {"LevelSelectPressed", State::LevelSelectPressed},
                                                           {"RestartPressed", State::RestartPressed},
                                                           {"Closed", State::Closed}});
  registry.Type<PauseMenu>("TowerDefense.UI.PauseMenu")
      .Base<host::Behaviour>()
      .Field("titleText", &PauseMenu::titleText)
      .Field("descriptionText", &PauseMenu::descriptionText)
      .Field("levelSelectConfirmButton", &PauseMenu::levelSelectConfirmButton)
      .Field("restartConfirmButton", &PauseMenu::restartConfirmButton)
      .Field("levelSelectButton", &PauseMenu::levelSelectButton)
      .Field("restartButton", &PauseMenu::restartButton)
      .Field("topPanel", &PauseMenu::topPanel)
      .Field("PauseMenuScreen", &PauseMenu::PauseMenuScreen)
      .Field("topPanelDisabledColor", &PauseMenu::topPanelDisabledColor)
      .Method("Pause", &PauseMenu::Pause)
      .Method("Unpause", &PauseMenu::Unpause)
      .Method("LevelSelectPressed", &PauseMenu::LevelSelectPressed)
      .Method("RestartPressed", &PauseMenu::RestartPressed)
      .Method("OpenPauseMenu", &PauseMenu::OpenPauseMenu)
      .Method("ClosePauseMenu", &PauseMenu::ClosePauseMenu)
      .Method("SetPauseMenuCanvas", &PauseMenu::SetPauseMenuCanvas);
}

void PauseMenu::Awake() {
  SetPauseMenuCanvas(false);
  m_State = State::Closed;
}

void PauseMenu::Start() {
  // Remembering the subscription lets OnDestroy remove it only if it was made; a GameUI that
  // appears after Start is not subscribed to.
  if (GameUI* ui = GameUI::instance()) {
    ui->stateChanged.Subscribe(this, &PauseMenu::OnGameUIStateChanged);
    m_Subscribed = true;
  }
  // Repeats the reset from Awake, so a menu opened between Awake and Start is closed again here.
  SetPauseMenuCanvas(false);
  m_State = State::Closed;
}

void PauseMenu::OnDestroy() {
  // The GameUI may already be gone during teardown, so it is fetched again instead of being kept
  // as a pointer from Start.
  if (GameUI* ui = GameUI::instance(); ui && m_Subscribed) ui->stateChanged.Unsubscribe(this, &PauseMenu::OnGameUIStateChanged);
  m_Subscribed = false;
}

void PauseMenu::OnGameUIStateChanged(GameUIState, GameUIState current) {
  // Set on each state change, not just on pausing, and cleared by the next Update.
  m_MenuChangedThisFrame = true;
  // Any state other than Paused closes the menu, even if it is closed already; ClosePauseMenu sets
  // fixed values, so repeating it does no harm.
  if (current == GameUIState::Paused)
    OpenPauseMenu();
  else
    ClosePauseMenu();
}

void PauseMenu::SetPauseMenuCanvas(bool enable) {
  if (host::Entity* screen = PauseMenuScreen.Get()) screen->SetActive(enable);
}

void PauseMenu::SetShown(const host::Ref<host::Button>& button, bool shown) {
  if (host::Button* b = button.Get()) b->entity().SetActive(shown);
}

void PauseMenu::SetInteractable(const host::Ref<host::Button>& button, bool interactable) {
  if (host::Button* b = button.Get()) b->set_interactable(interactable);
}

void PauseMenu::OpenPauseMenu() {
  SetPauseMenuCanvas(true);
  const Game::GameManager* game = Game::GameManager::instance();
  // A level named "3" gives the title "CHAPTER 3". With no manager or no record, both texts keep
  // what they held before.
  if (const Core::Game::LevelItem* record = game ? game->GetLevelForCurrentScene() : nullptr) {
    if (host::Text* title = titleText.Get()) title->text = "CHAPTER " + record->name;
    if (host::Text* description = descriptionText.Get()) description->text = record->description;
  }
  // Open with or without a level record: a menu left Closed here would never close again.
  m_State = State::Open;
}

void PauseMenu::ClosePauseMenu() {
  SetPauseMenuCanvas(false);
  // Undoes whatever a pending confirmation changed: the confirm buttons, the locked choice and the
  // panel tint. Without this, a menu closed halfway through a confirmation would reopen with one
  // choice still locked.
  SetShown(levelSelectConfirmButton, false);
  SetShown(restartConfirmButton, false);
  SetInteractable(levelSelectButton, true);
  SetInteractable(restartButton, true);
  if (host::Image* panel = topPanel.Get()) panel->color = host::Color::white();
  m_State = State::Closed;
}

void PauseMenu::LevelSelectPressed() {
  // The same button asks and cancels. From Open, the first press disables restart, tints the
  // panel, shows the confirm button and moves to LevelSelectPressed; the second finds a state
  // other than Open, reverses all of that and returns to Open.
  const bool asking = m_State == State::Open;
  SetInteractable(restartButton, !asking);
  if (host::Image* panel = topPanel.Get()) panel->color = asking ? topPanelDisabledColor : host::Color::white();
  SetShown(levelSelectConfirmButton, asking);
  m_State = asking ? State::LevelSelectPressed : State::Open;
}

// Mirror of LevelSelectPressed: here the level select button is the one locked while the restart
// confirmation is showing.
void PauseMenu::RestartPressed() {
  const bool asking = m_State == State::Open;
  SetInteractable(levelSelectButton, !asking);
  if (host::Image* panel = topPanel.Get()) panel->color = asking ? topPanelDisabledColor : host::Color::white();
  SetShown(restartConfirmButton, asking);
  m_State = asking ? State::RestartPressed : State::Open;
}

void PauseMenu::Update() {
  // Key-down stays true for the whole frame, so the Escape press that paused the game could also
  // be read below and unpause it at once. Skipping one Update after a change prevents that.
  if (m_MenuChangedThisFrame) {
    m_MenuChangedThisFrame = false;
    return;
  }
  GameUI* ui = GameUI::instance();
  if (ui && ui->state() == GameUIState::Paused && host::Input::GetKeyDown(host::KeyCode::Escape)) Unpause();
}

void PauseMenu::Pause() {
  if (GameUI* ui = GameUI::instance()) {
    if (ui->state() != GameUIState::GameOver) ui->SetState(GameUIState::Paused);  // nothing to pause once over
    return;
  }
  // The Closed test leaves a menu that is already open, or waiting for a confirmation, untouched.
  if (m_State == State::Closed) OpenPauseMenu();
}

void PauseMenu::Unpause() {
  if (GameUI* ui = GameUI::instance()) {
    // Only Paused returns to Normal, so a stray call cannot pull the UI out of another state such
    // as GameOver.
    if (ui->state() == GameUIState::Paused) ui->SetState(GameUIState::Normal);
    return;
  }
  if (m_State != State::Closed) ClosePauseMenu();
}

}  // namespace TowerDefense::UI
