/*
 * Runs one tower's buy button, from its price and icon to its greying out. InitializeButton ties
 * it to a tower, fills in the first level's cost and icon, and subscribes to the level's currency,
 * after which each currency change runs UpdateButton. Clicks and drags buy nothing here: they
 * raise events carrying the tower, and the subscribers decide what follows.
 */
#include "tower_defense/ui/hud/tower_spawn_button.h"

#include <fmt/format.h>

#include "core/economy/currency.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/rect_transform.h"
#include "host/ui/text.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/towers/data/tower_level_data.h"
#include "tower_defense/towers/tower.h"
#include "tower_defense/towers/tower_level.h"

namespace TowerDefense::UI::HUD {

void TowerSpawnButton::Register(host::TypeRegistry& registry) {
  registry.Type<TowerSpawnButton>("TowerDefense.UI.HUD.TowerSpawnButton")
      .Base<host::Behaviour>()
      .Field("buttonText", &TowerSpawnButton::buttonText)
      .Field("towerIcon", &TowerSpawnButton::towerIcon)
      .Field("buyButton", &TowerSpawnButton::buyButton)
      .Field("energyIcon", &TowerSpawnButton::energyIcon)
      .Field("energyDefaultColor", &TowerSpawnButton::energyDefaultColor)
      .Field("energyInvalidColor", &TowerSpawnButton::energyInvalidColor)
      .Method("OnClick", &TowerSpawnButton::OnClick);
}

void TowerSpawnButton::Awake() { m_RectTransform = GetComponent<host::RectTransform>(); }

void TowerSpawnButton::InitializeButton(Towers::Tower* tower) {
  m_Tower = tower;
  // The price and icon come from the tower's first level; a null tower, an empty level list or an
  // unset first entry all count as having no level data.
  const Towers::TowerLevel* first = tower && !tower->levels.empty() ? tower->levels.front().Get() : nullptr;
  if (!first) {
    host::Log::Warning("[Tower Spawn Button] No level data for tower");
    // Nothing to buy: the button cannot be pressed.
    if (host::Button* button = buyButton.Get()) button->set_interactable(false);
  } else {
    if (host::Text* text = buttonText.Get()) text->text = fmt::format("{}", first->cost());
    if (host::Image* icon = towerIcon.Get(); icon && first->levelData) icon->sprite = first->levelData->icon;
  }
  if (Level::LevelManager* level = Level::LevelManager::instance(); level && level->currency()) {
    // Set only together with the subscription, so UpdateButton and OnDestroy reach the same
    // level's currency that was subscribed to here.
    m_CurrencyOwner = level;
    level->currency()->currencyChanged.Subscribe(this, &TowerSpawnButton::UpdateButton);
  } else {
    host::Log::Warning("[Tower Spawn Button] No level manager to get currency object");
  }
  // Sets the affordable look now; otherwise it would wait for the first currency change.
  UpdateButton();
}

void TowerSpawnButton::UpdateButton() {
  Level::LevelManager* level = m_CurrencyOwner.Get();
  const Towers::Tower* tower = m_Tower.Get();
  host::Button* button = buyButton.Get();
  if (!level || !level->currency() || !tower || !button || tower->levels.empty()) return;
  const bool affordable = level->currency()->CanAfford(tower->purchaseCost());
  // The button's interactable flag serves as the remembered state: the flag and the tint are
  // written only when affordability flips, and a currency change that alters nothing touches
  // neither.
  if (affordable && !button->interactable()) {
    button->set_interactable(true);
    if (host::Image* energy = energyIcon.Get()) energy->color = energyDefaultColor;
  } else if (!affordable && button->interactable()) {
    button->set_interactable(false);
    if (host::Image* energy = energyIcon.Get()) energy->color = energyInvalidColor;
  }
}

void TowerSpawnButton::OnClick() { buttonTapped.Raise(m_Tower.Get()); }

void TowerSpawnButton::OnDrag(host::PointerEventData& eventData) {
  const host::RectTransform* rect = m_RectTransform.Get();
  // Tests the pointer on each drag event and keeps no flag, so a subscriber must cope with
  // draggedOff arriving many times in one drag. Without a RectTransform nothing is raised.
  if (rect && !rect->ContainsScreenPoint(eventData.position)) draggedOff.Raise(m_Tower.Get());
}

void TowerSpawnButton::OnDestroy() {
  if (Level::LevelManager* level = m_CurrencyOwner.Get(); level && level->currency())
    level->currency()->currencyChanged.Unsubscribe(this, &TowerSpawnButton::UpdateButton);
}

}  // namespace TowerDefense::UI::HUD
