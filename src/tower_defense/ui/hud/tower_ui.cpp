/*
 * Drives the panel that shows a tower with its upgrade and sell buttons. Selection events from
 * GameUI, or an owner calling directly, lead to Show or Hide, which store or clear the tower,
 * switch the canvas and take or drop the currency subscription. While a tower is stored, Update
 * keeps the panel over it and currency changes refresh the upgrade button. Button clicks go back
 * to GameUI, which carries out the upgrade or sale.
 */
#include "tower_defense/ui/hud/tower_ui.h"

#include <algorithm>
#include <cctype>

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/input/screen.h"
#include "host/render/camera.h"
#include "host/ui/button.h"
#include "host/ui/canvas.h"
#include "host/ui/rect_transform.h"
#include "host/ui/text.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/towers/tower.h"
#include "tower_defense/towers/tower_level.h"
#include "tower_defense/ui/hud/game_ui.h"
#include "tower_defense/ui/hud/tower_info_display.h"

namespace TowerDefense::UI::HUD {

namespace {
// Null when there is no level manager, so callers need a single check for both a missing level and
// a missing currency.
Core::Economy::Currency* LevelCurrency() {
  Level::LevelManager* level = Level::LevelManager::instance();
  return level ? level->currency() : nullptr;
}
}  // namespace

void TowerUI::Register(host::TypeRegistry& registry) {
  registry.Type<TowerUI>("TowerDefense.UI.HUD.TowerUI")
      .Base<host::Behaviour>()
      .Field("towerName", &TowerUI::towerName)
      .Field("description", &TowerUI::description)
      .Field("upgradeDescription", &TowerUI::upgradeDescription)
      .Field("sellButton", &TowerUI::sellButton)
      .Field("upgradeButton", &TowerUI::upgradeButton)
      .Field("towerInfoDisplay", &TowerUI::towerInfoDisplay)
      .Field("panelRectTransform", &TowerUI::panelRectTransform)
      .Field("confirmationButtons", &TowerUI::confirmationButtons)
      .Field("followsSelection", &TowerUI::followsSelection)
      .Method("UpgradeButtonClick", &TowerUI::UpgradeButtonClick)
      .Method("SellButtonClick", &TowerUI::SellButtonClick)
      .Method("Hide", &TowerUI::Hide);
}

void TowerUI::Awake() { m_Canvas = GetComponent<host::Canvas>(); }

void TowerUI::Start() {
  m_GameCamera = host::Camera::main();
  // The panel starts hidden through its canvas alone; the entity is left active.
  if (host::Canvas* canvas = m_Canvas.Get()) canvas->set_enabled(false);
  if (GameUI* ui = GameUI::instance()) {
    // OnDestroy tests followsSelection again to decide what to unsubscribe, so the flag must keep
    // its value from Start onwards.
    if (followsSelection) ui->selectionChanged.Subscribe(this, &TowerUI::OnUISelectionChanged);
    ui->stateChanged.Subscribe(this, &TowerUI::OnGameUIStateChanged);
    m_GameUISubscribed = true;
  }
}

void TowerUI::OnDestroy() {
  GameUI* ui = GameUI::instance();
  if (!ui || !m_GameUISubscribed) return;
  if (followsSelection) ui->selectionChanged.Unsubscribe(this, &TowerUI::OnUISelectionChanged);
  ui->stateChanged.Unsubscribe(this, &TowerUI::OnGameUIStateChanged);
}

// Visibility is read from the canvas, the one thing Show and Hide switch, so no separate flag can
// drift from it.
bool TowerUI::isShown() const {
  const host::Canvas* canvas = m_Canvas.Get();
  return canvas && canvas->enabled();
}

void TowerUI::OnUISelectionChanged(Towers::Tower* tower) {
  if (tower)
    Show(tower);
  else
    Hide();
}

void TowerUI::OnGameUIStateChanged(GameUIState, GameUIState current) {
  if (current == GameUIState::GameOver) Hide();
}

// Can be called repeatedly: a request matching the current flag does nothing. Show relies on this
// when the selection passes from one tower straight to another with no Hide between, which would
// otherwise subscribe twice. Without a currency the flag stays unchanged.
void TowerUI::SubscribeCurrency(bool subscribe) {
  Core::Economy::Currency* currency = LevelCurrency();
  if (!currency || subscribe == m_CurrencySubscribed) return;
  if (subscribe)
    currency->currencyChanged.Subscribe(this, &TowerUI::OnCurrencyChanged);
  else
    currency->currencyChanged.Unsubscribe(this, &TowerUI::OnCurrencyChanged);
  m_CurrencySubscribed = subscribe;
}

void TowerUI::Show(Towers::Tower* tower) {
  if (!tower) return;
  // Stored first because FollowTower and RefreshUpgradeButton read m_Tower, not the argument.
  m_Tower = tower;
  // Positioned before the canvas is enabled, so the panel does not appear at the previous tower's
  // place.
  FollowTower();
  if (host::Canvas* canvas = m_Canvas.Get()) canvas->set_enabled(true);
  if (host::Button* sell = sellButton.Get()) sell->entity().SetActive(tower->GetSellLevel() > 0);
  if (host::Button* upgrade = upgradeButton.Get()) {
    RefreshUpgradeButton();
    upgrade->entity().SetActive(!tower->isAtMaxLevel());
    if (!tower->isAtMaxLevel())
      if (host::Text* text = upgradeDescription.Get()) {
        // The index is the level after the current one, which is why this sits behind the
        // isAtMaxLevel check.
        const Towers::TowerLevel* next = tower->levels[static_cast<std::size_t>(tower->currentLevel() + 1)].Get();
        std::string upper = next ? next->upgradeDescription() : std::string();
        // Works byte by byte; taking unsigned char matters because toupper is undefined for
        // negative values other than EOF.
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
        text->text = std::move(upper);
      }
  }
  SubscribeCurrency(true);
  if (TowerInfoDisplay* info = towerInfoDisplay.Get()) info->Show(tower);
  // Closes any confirmation left open, so one opened for the previous tower does not carry over to
  // this one.
  for (const host::Ref<host::Entity>& button : confirmationButtons)
    if (host::Entity* e = button.Get()) e->SetActive(false);
}

void TowerUI::Hide() {
  // Cleared so that FollowTower and RefreshUpgradeButton return early while the panel is hidden.
  m_Tower = nullptr;
  if (GameUI* ui = GameUI::instance()) ui->HideRadiusVisualizer();
  if (host::Canvas* canvas = m_Canvas.Get()) canvas->set_enabled(false);
  SubscribeCurrency(false);
}

void TowerUI::RefreshUpgradeButton() {
  const Towers::Tower* tower = m_Tower.Get();
  host::Button* upgrade = upgradeButton.Get();
  const Core::Economy::Currency* currency = LevelCurrency();
  if (!tower || !upgrade) return;
  // No currency counts as unable to pay. The top-level test comes before the cost of a next level
  // is asked for.
  upgrade->set_interactable(currency && !tower->isAtMaxLevel() && currency->CanAfford(tower->GetCostForNextLevel()));
}

void TowerUI::OnCurrencyChanged() { RefreshUpgradeButton(); }

void TowerUI::FollowTower() {
  const Towers::Tower* tower = m_Tower.Get();
  const host::Camera* camera = m_GameCamera.Get();
  host::RectTransform* panel = panelRectTransform.Get();
  if (!tower || !camera || !panel) return;
  const glm::vec3 screen = camera->WorldToScreenPoint(tower->transform().position());
  // Placed at the tower first, because the screen rectangle measured next depends on where the
  // panel stands.
  panel->set_position({screen.x, screen.y, 0.0f});
  // A tower near the screen's edge keeps its whole panel on screen.
  const host::ScreenRect rect = panel->screenRect();
  const float width = static_cast<float>(host::Screen::width()), height = static_cast<float>(host::Screen::height());
  // Each overhang becomes a shift back inwards. On a screen 1000 wide, a left edge at -30 gives dx
  // = 30, and a right edge at 1050 gives dx = -50; a panel that fits gives 0.
  const float dx = std::max(0.0f, -rect.x) - std::max(0.0f, rect.x + rect.width - width);
  const float dy = std::max(0.0f, -rect.y) - std::max(0.0f, rect.y + rect.height - height);
  if (dx != 0.0f || dy != 0.0f) panel->set_position({screen.x + dx, screen.y + dy, 0.0f});
}

void TowerUI::Update() { FollowTower(); }

// Only Show subscribes again, so a re-enabled panel hears currency changes after its next Show.
void TowerUI::OnDisable() { SubscribeCurrency(false); }

void TowerUI::UpgradeButtonClick() {
  // Acts on GameUI's selected tower, not on m_Tower, and only in the Normal state, so a click
  // while paused, building or after game over does nothing.
  if (GameUI* ui = GameUI::instance(); ui && ui->state() == GameUIState::Normal && ui->isTowerSelected())
    ui->UpgradeSelectedTower();
}

void TowerUI::SellButtonClick() {
  if (GameUI* ui = GameUI::instance(); ui && ui->state() == GameUIState::Normal && ui->isTowerSelected())
    ui->SellSelectedTower();
}

}  // namespace TowerDefense::UI::HUD
